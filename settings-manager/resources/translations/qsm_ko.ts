<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>AlertWindow</name>
    <message>
        <location filename="../../windows/AlertWindow.ui" line="+14"/>
        <source>Quor Alert</source>
        <translation>Quor 알림</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>This movie contains Quor menus, subtitles and multiple audio tracks.</source>
        <translation>이 동영상에는 Quor 메뉴, 자막 및 다중 오디오 트랙이 포함되어 있습니다.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Disable alert messages</source>
        <translation>알림 메시지 사용 안 함</translation>
    </message>
</context>
<context>
    <name>AlertWindowImpl</name>
    <message>
        <source>none</source>
        <translation>없음</translation>
    </message>
    <message>
        <source>Playing: audio %1, subtitles %2</source>
        <translation>재생 중: 오디오 %1, 자막 %2</translation>
    </message>
    <message>
        <location filename="../../windows/AlertWindowImpl.cpp" line="+45"/>
        <source>This file </source>
        <translation>이 파일에 </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>contains</source>
        <translation>포함된</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>and</source>
        <translation>및</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>that may only be available when played on computers or Quor Brimon Certified devices</source>
        <translation>기능은 컴퓨터 또는 Quor Brimon 인증 기기에서 재생할 때에만 지원될 수 있습니다</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Quor menus</source>
        <translation>Quor 메뉴</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>subtitles</source>
        <translation>자막</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>multiple audio tracks</source>
        <translation>다중 오디오 트랙</translation>
    </message>
</context>
<context>
    <name>MetadataBase</name>
    <message>
        <location filename="../../video-info/MetadataBase.ui" line="+14"/>
        <source>Video Information</source>
        <translation>비디오 정보</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Summary</source>
        <translation>요약</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Title:</source>
        <translation>제목:</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Title of the movie</source>
        <translation>동영상 제목</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Type:</source>
        <translation>유형:</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Type of Movie</source>
        <translation>동영상 유형</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Genre:</source>
        <translation>장르:</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Genre of Movie</source>
        <translation>동영상 장르</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Studio:</source>
        <translation>스튜디오:</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Studio of Movie</source>
        <translation>동영상 스튜디오</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Director:</source>
        <translation>감독:</translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+121"/>
        <source>textLabel1</source>
        <translation>textLabel1</translation>
    </message>
    <message>
        <location line="-113"/>
        <source>Actor(s):</source>
        <translation>출연:</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Copyright:</source>
        <translation>저작권:</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Copyright of Movie</source>
        <translation>동영상 저작권</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Encoded By</source>
        <translation>인코딩 담당</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Name:</source>
        <translation>이름:</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>encoderNameLabel</source>
        <translation>encoderNameLabel</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Website:</source>
        <translation>웹 사이트:</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>File Information</source>
        <translation>파일 정보</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Filename:</source>
        <translation>파일 이름:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Filename goes here</source>
        <translation>여기에 파일 이름 표시</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Filesize:</source>
        <translation>파일 크기:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>File size goes here</source>
        <translation>여기에 파일 크기 표시</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Duration:</source>
        <translation>재생 시간:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Duration goes here</source>
        <translation>여기에 재생 시간 표시</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Audio Tracks:</source>
        <translation>오디오 트랙:</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+25"/>
        <location line="+25"/>
        <location line="+25"/>
        <source>New Item</source>
        <translation>새 항목</translation>
    </message>
    <message>
        <location line="-67"/>
        <source>Subtitle Tracks:</source>
        <translation>자막 트랙:</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Chapters:</source>
        <translation>챕터:</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Menus:</source>
        <translation>메뉴:</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Technical Details</source>
        <translation>기술 정보</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Quor Profile</source>
        <translation>Quor 프로필</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>&lt;b&gt;Maradel Certified&lt;/b&gt;</source>
        <translation>&lt;b&gt;Maradel 인증&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Description of maradel profile goes here.</source>
        <translation>여기에 Maradel 프로필 설명이 표시됩니다.</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Video Bitrate:</source>
        <translation>비디오 비트레이트:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>MPEG-4 Tools:</source>
        <translation>MPEG-4 도구:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Resolution:</source>
        <translation>해상도:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Framerate:</source>
        <translation>프레임 속도:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Frametype:</source>
        <translation>프레임 유형:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Video Format:</source>
        <translation>비디오 형식:</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Technical Metadata</source>
        <translation>기술 메타데이터</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>&amp;OK</source>
        <translation>확인(&amp;O)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Alt+O</source>
        <translation>Alt+O</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Cancel</source>
        <translation>취소(&amp;C)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Alt+C</source>
        <translation>Alt+C</translation>
    </message>
</context>
<context>
    <name>MetadataDialog</name>
    <message>
        <location filename="../../video-info/MetadataDialog.cpp" line="+27"/>
        <source>&lt;b&gt;Pellan Certified&lt;/b&gt;</source>
        <translation>&lt;b&gt;Pellan 인증&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This video conforms to the Quor Pellan profile. It will play on any device that shows the Quor Certified Pellan logo. It will also play on Torvik, Maradel, and Vantrel certified devices.</source>
        <translation>이 비디오는 Quor Pellan 프로필을 준수합니다. Quor Certified Pellan 로고가 있는 모든 기기에서 재생되며, Torvik, Maradel 및 Vantrel 인증 기기에서도 재생됩니다.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&lt;b&gt;Torvik Certified&lt;/b&gt;</source>
        <translation>&lt;b&gt;Torvik 인증&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This video conforms to the Quor Torvik profile. It will play on any device that shows the Quor Certified Torvik logo. It will also play on Maradel and Vantrel certified devices.</source>
        <translation>이 비디오는 Quor Torvik 프로필을 준수합니다. Quor Certified Torvik 로고가 있는 모든 기기에서 재생되며, Maradel 및 Vantrel 인증 기기에서도 재생됩니다.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&lt;b&gt;Maradel Certified&lt;/b&gt;</source>
        <translation>&lt;b&gt;Maradel 인증&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This video conforms to the Quor Maradel profile. It will play on any device that shows the Quor Certified Maradel logo. It will also play on Vantrel certified devices.</source>
        <translation>이 비디오는 Quor Maradel 프로필을 준수합니다. Quor Certified Maradel 로고가 있는 모든 기기에서 재생되며, Vantrel 인증 기기에서도 재생됩니다.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&lt;b&gt;Vantrel Certified&lt;/b&gt;</source>
        <translation>&lt;b&gt;Vantrel 인증&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This video conforms to the Quor Vantrel profile. It will play on any device that shows the Quor Certified Vantrel logo.</source>
        <translation>이 비디오는 Quor Vantrel 프로필을 준수합니다. Quor Certified Vantrel 로고가 있는 모든 기기에서 재생됩니다.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&lt;b&gt;No Certification&lt;/b&gt;</source>
        <translation>&lt;b&gt;인증 없음&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This video is not constrained by any of the Quor Certified profiles.</source>
        <translation>이 비디오는 어떤 Quor 인증 프로필의 제약도 받지 않습니다.</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>File information</source>
        <translation>파일 정보</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <location filename="../../windows/MenuNavigator.cpp" line="+35"/>
        <source>Quor Menu Navigator</source>
        <translation>Quor 메뉴 내비게이터</translation>
    </message>
</context>
<context>
    <name>SubtitleRules</name>
    <message>
        <location filename="../../model/SubtitleRules.cpp" line="+23"/>
        <source>no flags after &quot;|&quot;</source>
        <translation>&quot;|&quot; 뒤에 플래그가 없습니다</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>&quot;%1&quot; is no flag (f, n, h, !h, d)</source>
        <translation>&quot;%1&quot;은(는) 플래그가 아닙니다 (f, n, h, !h, d)</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>no &quot;:&quot; between the audio and the subtitle</source>
        <translation>오디오와 자막 사이에 &quot;:&quot;가 없습니다</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>the audio &quot;%1&quot; is no language code, &quot;*&quot; or &quot;~&quot;</source>
        <translation>오디오 &quot;%1&quot;은(는) 언어 코드, &quot;*&quot;, &quot;~&quot; 중 어느 것도 아닙니다</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>flags go with a subtitle language, not with OFF</source>
        <translation>플래그는 자막 언어에 붙이며 OFF에는 붙일 수 없습니다</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the subtitle &quot;%1&quot; is no language code, &quot;*&quot; or &quot;OFF&quot;</source>
        <translation>자막 &quot;%1&quot;은(는) 언어 코드, &quot;*&quot;, &quot;OFF&quot; 중 어느 것도 아닙니다</translation>
    </message>
</context>
<context>
    <name>SelectionReason</name>
    <message>
        <location filename="../../model/SelectionReason.cpp" line="+17"/>
        <source>Your first audio language (%1)</source>
        <translation>첫 번째 오디오 언어 (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your second audio language (%1)</source>
        <translation>두 번째 오디오 언어 (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your third audio language (%1)</source>
        <translation>세 번째 오디오 언어 (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your fourth audio language (%1)</source>
        <translation>네 번째 오디오 언어 (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your fifth audio language (%1)</source>
        <translation>다섯 번째 오디오 언어 (%1)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Your first subtitle language (%1)</source>
        <translation>첫 번째 자막 언어 (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your second subtitle language (%1)</source>
        <translation>두 번째 자막 언어 (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your third subtitle language (%1)</source>
        <translation>세 번째 자막 언어 (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your fourth subtitle language (%1)</source>
        <translation>네 번째 자막 언어 (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your fifth subtitle language (%1)</source>
        <translation>다섯 번째 자막 언어 (%1)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Audio language %1 of your list (%2)</source>
        <translation>목록의 %1번째 오디오 언어 (%2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Subtitle language %1 of your list (%2)</source>
        <translation>목록의 %1번째 자막 언어 (%2)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Remembered for this movie</source>
        <translation>이 영화에서 기억한 선택</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Remembered for this series</source>
        <translation>이 시리즈에서 기억한 선택</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Rule %1</source>
        <translation>규칙 %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file&apos;s default track</source>
        <translation>파일의 기본 트랙</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file&apos;s first track</source>
        <translation>파일의 첫 번째 트랙</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Chosen in the player</source>
        <translation>플레이어에서 선택함</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Chosen in the tray menu</source>
        <translation>트레이 메뉴에서 선택함</translation>
    </message>
</context>
<context>
    <name>SettingsImpl</name>
    <message>
        <location filename="../../model/LanguageTable.cpp" line="+16"/>
        <source>Afar</source>
        <translation>아파르어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Abkhazian</source>
        <translation>압하스어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Afrikaans</source>
        <translation>아프리칸스어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amharic</source>
        <translation>암하라어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Arabic</source>
        <translation>아랍어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Assamese</source>
        <translation>아삼어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Aymara</source>
        <translation>아이마라어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Azerbaijani</source>
        <translation>아제르바이잔어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bashkir</source>
        <translation>바시키르어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Byelorussian</source>
        <translation>벨라루스어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bulgarian</source>
        <translation>불가리아어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bihari</source>
        <translation>비하르어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bislama</source>
        <translation>비슬라마어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bengali Bangla</source>
        <translation>벵골어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tibetan</source>
        <translation>티베트어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Breton</source>
        <translation>브르타뉴어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Catalan</source>
        <translation>카탈루냐어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Corsican</source>
        <translation>코르시카어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Czech</source>
        <translation>체코어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Welsh</source>
        <translation>웨일스어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Danish</source>
        <translation>덴마크어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>German</source>
        <translation>독일어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bhutani</source>
        <translation>종카어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Greek</source>
        <translation>그리스어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>English American</source>
        <translation>영어(미국)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Esperanto</source>
        <translation>에스페란토어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Spanish</source>
        <translation>스페인어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Estonian</source>
        <translation>에스토니아어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Basque</source>
        <translation>바스크어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Persian</source>
        <translation>페르시아어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Finnish</source>
        <translation>핀란드어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fiji</source>
        <translation>피지어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Faeroese</source>
        <translation>페로어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>French</source>
        <translation>프랑스어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frisian</source>
        <translation>프리지아어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Irish</source>
        <translation>아일랜드어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gaelic Scots Gaelic</source>
        <translation>스코틀랜드 게일어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Galician</source>
        <translation>갈리시아어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Guarani</source>
        <translation>과라니어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gujarati</source>
        <translation>구자라트어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hausa</source>
        <translation>하우사어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hindi</source>
        <translation>힌디어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Croatian</source>
        <translation>크로아티아어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hungarian</source>
        <translation>헝가리어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Armenian</source>
        <translation>아르메니아어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Interlingua</source>
        <translation>인테르링구아</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Interlingue</source>
        <translation>인테르링궤</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Inupiak</source>
        <translation>이누피아크어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Indonesian</source>
        <translation>인도네시아어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Icelandic</source>
        <translation>아이슬란드어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Italian</source>
        <translation>이탈리아어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hebrew</source>
        <translation>히브리어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Japanese</source>
        <translation>일본어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Yiddish</source>
        <translation>이디시어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Javanese</source>
        <translation>자바어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Georgian</source>
        <translation>조지아어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kazakh</source>
        <translation>카자흐어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Greenlandic</source>
        <translation>그린란드어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cambodian</source>
        <translation>크메르어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kannada</source>
        <translation>칸나다어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Korean</source>
        <translation>한국어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kashmiri</source>
        <translation>카슈미르어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kurdish</source>
        <translation>쿠르드어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kirghiz</source>
        <translation>키르기스어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Latin</source>
        <translation>라틴어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lingala</source>
        <translation>링갈라어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Laothian</source>
        <translation>라오어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lithuanian</source>
        <translation>리투아니아어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Latvian Lettish</source>
        <translation>라트비아어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Malagasy</source>
        <translation>말라가시어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Maori</source>
        <translation>마오리어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Macedonian</source>
        <translation>마케도니아어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Malayalam</source>
        <translation>말라얄람어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mongolian</source>
        <translation>몽골어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Moldavian</source>
        <translation>몰도바어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Marathi</source>
        <translation>마라티어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Malay</source>
        <translation>말레이어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Maltese</source>
        <translation>몰타어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Burmese</source>
        <translation>미얀마어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nauru</source>
        <translation>나우루어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nepali</source>
        <translation>네팔어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dutch</source>
        <translation>네덜란드어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Norwegian</source>
        <translation>노르웨이어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Occitan</source>
        <translation>오크어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Oromo Afan</source>
        <translation>오로모어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Oriya</source>
        <translation>오리야어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Punjabi</source>
        <translation>펀자브어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Polish</source>
        <translation>폴란드어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pashto Pushto</source>
        <translation>파슈토어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Portuguese</source>
        <translation>포르투갈어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quechua</source>
        <translation>케추아어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rhaeto-Romance</source>
        <translation>로망슈어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kirundi</source>
        <translation>룬디어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Romanian</source>
        <translation>루마니아어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Russian</source>
        <translation>러시아어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kinyarwanda</source>
        <translation>르완다어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sanskrit</source>
        <translation>산스크리트어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sindhi</source>
        <translation>신디어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sangro</source>
        <translation>산고어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Serbo-Croatian</source>
        <translation>세르보크로아트어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Singhalese</source>
        <translation>싱할라어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Slovak</source>
        <translation>슬로바키아어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Slovenian</source>
        <translation>슬로베니아어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Samoan</source>
        <translation>사모아어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shona</source>
        <translation>쇼나어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Somali</source>
        <translation>소말리어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Albanian</source>
        <translation>알바니아어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Serbian</source>
        <translation>세르비아어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Siswati</source>
        <translation>스와티어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sesotho</source>
        <translation>소토어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sudanese</source>
        <translation>순다어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Swedish</source>
        <translation>스웨덴어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Swahili</source>
        <translation>스와힐리어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tamil</source>
        <translation>타밀어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tegulu</source>
        <translation>텔루구어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tajik</source>
        <translation>타지크어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Thai</source>
        <translation>태국어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tigrinya</source>
        <translation>티그리냐어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Turkmen</source>
        <translation>투르크멘어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tagalog</source>
        <translation>타갈로그어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Setswana</source>
        <translation>츠와나어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tonga</source>
        <translation>통가어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Turkish</source>
        <translation>터키어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tsonga</source>
        <translation>총가어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tatar</source>
        <translation>타타르어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Twi</source>
        <translation>트위어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ukrainian</source>
        <translation>우크라이나어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Urdu</source>
        <translation>우르두어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Uzbek</source>
        <translation>우즈베크어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vietnamese</source>
        <translation>베트남어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Volapuk</source>
        <translation>볼라퓌크</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wolof</source>
        <translation>월로프어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Xhosa</source>
        <translation>코사어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Yoruba</source>
        <translation>요루바어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chinese</source>
        <translation>중국어</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Zulu</source>
        <translation>줄루어</translation>
    </message>
</context>
<context>
    <name>SettingsManager</name>
    <message>
        <location filename="../../core/SettingsManager.cpp" line="+97"/>
        <location filename="../../tray/TrayMenus.cpp" line="+16"/>
        <source>Quor Settings Manager</source>
        <translation>Quor 설정 관리자</translation>
    </message>
    <message>
        <source>No system tray was found, so the icon of the Quor Settings Manager is not shown until one appears. The menu navigator and the settings work without it.</source>
        <translation>시스템 트레이를 찾을 수 없어 트레이가 나타날 때까지 Quor 설정 관리자 아이콘이 표시되지 않습니다. Quor 메뉴 내비게이터와 설정은 아이콘 없이도 사용할 수 있습니다.</translation>
    </message>
    <message>
        <location line="+385"/>
        <source>Quor Playback Configuration</source>
        <translation>Quor 재생 구성</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quor Toolbar Configuration</source>
        <translation>Quor 도구 모음 구성</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>Not Available</source>
        <translation>사용할 수 없음</translation>
    </message>
    <message>
        <location filename="../../tray/TrayMenus.cpp" line="+1"/>
        <source>Quor Menu Navigator</source>
        <translation>Quor 메뉴 내비게이터</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Audio Tracks</source>
        <translation>오디오 트랙</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Subtitle Tracks</source>
        <translation>자막 트랙</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Menus</source>
        <translation>메뉴</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chapters</source>
        <translation>챕터</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Video Information...</source>
        <translation>비디오 정보...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quor Toolbar Settings...</source>
        <translation>Quor 도구 모음 설정...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Off</source>
        <translation>끄기</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Audio Settings...</source>
        <translation>오디오 설정...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Subtitles Settings...</source>
        <translation>자막 설정...</translation>
    </message>
    <message>
        <source>Forget the choice for this movie</source>
        <translation>이 영화의 선택 잊기</translation>
    </message>
    <message>
        <location filename="../../tray/PagedMenu.cpp" line="+10"/>
        <source>More</source>
        <translation>더 보기</translation>
    </message>
</context>
<context>
    <name>ToolbarSettings</name>
    <message>
        <location filename="../../settings-dialog/ToolbarSettings.ui" line="+14"/>
        <source>Quor Toolbar Settings</source>
        <translation>Quor 도구 모음 설정</translation>
    </message>
    <message>
        <location line="+31"/>
        <location filename="../../settings-dialog/SettingsImpl.cpp" line="+80"/>
        <source>Decoder</source>
        <translation>디코더</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Global Decoder Settings</source>
        <translation>전역 디코더 설정</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>These options affect the Quor video decoder system-wide. Changing these options may affect your video playback performance and your ability to play certain files. Changes will take effect the next time you playback a supported video format.</source>
        <translation>이 옵션은 시스템 전체의 Quor 비디오 디코더에 적용됩니다. 옵션을 바꾸면 비디오 재생 성능이나 일부 파일의 재생 여부에 영향을 줄 수 있습니다. 변경 사항은 지원되는 비디오 형식을 다음에 재생할 때 적용됩니다.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Reduce CPU spikes using one frame delay</source>
        <translation>1프레임 지연으로 CPU 사용량 급증 줄이기</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Support decoding of Generic MPEG-4 video</source>
        <translation>일반 MPEG-4 비디오 디코딩 지원</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Output YUV 4:2:0 when supported</source>
        <translation>지원되는 경우 YUV 4:2:0으로 출력</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Video Settings</source>
        <translation>비디오 설정</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Use advanced hardware overlay</source>
        <translation>고급 하드웨어 오버레이 사용</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Aspect Ratio:</source>
        <translation>화면 비율:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Original</source>
        <translation>원본</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Force 1:1</source>
        <translation>1:1로 고정</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Force 4:3</source>
        <translation>4:3으로 고정</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Force 16:9</source>
        <translation>16:9로 고정</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Toolbar</source>
        <translation>도구 모음</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Language Settings</source>
        <translation>언어 설정</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Default these settings when available</source>
        <translation>가능하면 이 설정을 기본으로 사용</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Audio:</source>
        <translation>오디오:</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Caption and Subtitles:</source>
        <translation>캡션 및 자막:</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Preferences</source>
        <translation>기본 설정</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Menu navigator always on top</source>
        <translation>메뉴 내비게이터를 항상 위에 표시</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Enable menu navigator at startup</source>
        <translation>시작할 때 메뉴 내비게이터 사용</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Notify me when movies contain Quor features</source>
        <translation>동영상에 Quor 기능이 있으면 알림</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Show Quor logo watermark</source>
        <translation>Quor 로고 워터마크 표시</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Playback</source>
        <translation>재생</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Post Processing</source>
        <translation>후처리</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Post processing level:</source>
        <translation>후처리 수준:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Off</source>
        <translation>끄기</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Automatic Deblocking</source>
        <translation>자동 디블로킹</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fully Automatic</source>
        <translation>완전 자동</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Custom</source>
        <translation>사용자 지정</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Deblocking:</source>
        <translation>디블로킹:</translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+66"/>
        <location line="+250"/>
        <source>Min</source>
        <translation>최소</translation>
    </message>
    <message>
        <location line="-309"/>
        <location line="+66"/>
        <location line="+250"/>
        <source>Max</source>
        <translation>최대</translation>
    </message>
    <message>
        <location line="-297"/>
        <source>Deringing:</source>
        <translation>디링잉:</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Picture Properties</source>
        <translation>영상 속성</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Brigthness:</source>
        <translation>밝기:</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Contrast:</source>
        <translation>대비:</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Saturation:</source>
        <translation>채도:</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>&amp;Reset</source>
        <translation>재설정(&amp;R)</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Film Effect</source>
        <translation>필름 효과</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Enable film effect</source>
        <translation>필름 효과 사용</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Intensity:</source>
        <translation>강도:</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>&amp;OK</source>
        <translation>확인(&amp;O)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&amp;Cancel</source>
        <translation>취소(&amp;C)</translation>
    </message>
    <message>
        <source>Then, in this order:</source>
        <translation>그다음 이 순서로:</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>위로</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>아래로</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>제거</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>Show subtitles:</source>
        <translation>자막 표시:</translation>
    </message>
    <message>
        <source>Always, in my languages</source>
        <translation>항상, 내 언어로</translation>
    </message>
    <message>
        <source>Only when the audio is not in my languages</source>
        <translation>음성이 내 언어가 아닐 때만</translation>
    </message>
    <message>
        <source>Forced subtitles only</source>
        <translation>강제 자막만</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>표시 안 함</translation>
    </message>
    <message>
        <source>Custom rules</source>
        <translation>사용자 규칙</translation>
    </message>
    <message>
        <source>Rules such as JA:EN EN:OFF: for audio in a language (or * any, ~ none of mine) the subtitles in a language (or * any, OFF); |f forced only, |h hearing-impaired only</source>
        <translation>JA:EN EN:OFF 같은 규칙: 어떤 언어의 음성(* 모든 언어, ~ 내 언어가 아닌 언어)에 어떤 언어의 자막(* 모든 언어, OFF 끔). |f 강제 자막만, |h 청각 장애인용만</translation>
    </message>
    <message>
        <source>Subtitles follow the audio</source>
        <translation>자막이 음성을 따름</translation>
    </message>
    <message>
        <source>Remembered Choices</source>
        <translation>기억한 선택</translation>
    </message>
    <message>
        <source>Remember my choices for each movie</source>
        <translation>영화마다 내 선택 기억</translation>
    </message>
    <message>
        <source>Remember my choices for each series</source>
        <translation>시리즈마다 내 선택 기억</translation>
    </message>
    <message>
        <source>Forget all remembered choices</source>
        <translation>기억한 선택 모두 지우기</translation>
    </message>
    <message>
        <source>Rule %1 is skipped: %2</source>
        <translation>규칙 %1 은(는) 건너뜁니다: %2</translation>
    </message>
</context>
</TS>
