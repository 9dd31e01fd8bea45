<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>AlertWindow</name>
    <message>
        <location filename="../../windows/AlertWindow.ui" line="+14"/>
        <source>Quor Alert</source>
        <translation>Quor通知</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>This movie contains Quor menus, subtitles and multiple audio tracks.</source>
        <translation>このムービーには、Quorメニュー、字幕、複数の音声トラックが含まれています。</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Disable alert messages</source>
        <translation>通知メッセージを表示しない</translation>
    </message>
</context>
<context>
    <name>AlertWindowImpl</name>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Playing: audio %1, subtitles %2</source>
        <translation>再生中: 音声 %1、字幕 %2</translation>
    </message>
    <message>
        <location filename="../../windows/AlertWindowImpl.cpp" line="+45"/>
        <source>This file </source>
        <translation>このファイルには、</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>contains</source>
        <translation>が含まれています</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>and</source>
        <translation>と</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>that may only be available when played on computers or Quor Brimon Certified devices</source>
        <translation>コンピューターまたはQuor Brimon認定機器での再生時にのみ利用可能な</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Quor menus</source>
        <translation>Quorメニュー</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>subtitles</source>
        <translation>字幕</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>multiple audio tracks</source>
        <translation>複数の音声トラック</translation>
    </message>
</context>
<context>
    <name>MetadataBase</name>
    <message>
        <location filename="../../video-info/MetadataBase.ui" line="+14"/>
        <source>Video Information</source>
        <translation>ビデオ情報</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Summary</source>
        <translation>概要</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Title:</source>
        <translation>タイトル:</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Title of the movie</source>
        <translation>ムービーのタイトル</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Type:</source>
        <translation>種類:</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Type of Movie</source>
        <translation>ムービーの種類</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Genre:</source>
        <translation>ジャンル:</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Genre of Movie</source>
        <translation>ムービーのジャンル</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Studio:</source>
        <translation>スタジオ:</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Studio of Movie</source>
        <translation>ムービーのスタジオ</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Director:</source>
        <translation>監督:</translation>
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
        <translation>出演者:</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Copyright:</source>
        <translation>著作権:</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Copyright of Movie</source>
        <translation>ムービーの著作権</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Encoded By</source>
        <translation>エンコード担当</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Name:</source>
        <translation>名前:</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>encoderNameLabel</source>
        <translation>encoderNameLabel</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Website:</source>
        <translation>Webサイト:</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>File Information</source>
        <translation>ファイル情報</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Filename:</source>
        <translation>ファイル名:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Filename goes here</source>
        <translation>ここにファイル名を表示</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Filesize:</source>
        <translation>ファイルサイズ:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>File size goes here</source>
        <translation>ここにファイルサイズを表示</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Duration:</source>
        <translation>再生時間:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Duration goes here</source>
        <translation>ここに再生時間を表示</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Audio Tracks:</source>
        <translation>音声トラック:</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+25"/>
        <location line="+25"/>
        <location line="+25"/>
        <source>New Item</source>
        <translation>新しい項目</translation>
    </message>
    <message>
        <location line="-67"/>
        <source>Subtitle Tracks:</source>
        <translation>字幕トラック:</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Chapters:</source>
        <translation>チャプター:</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Menus:</source>
        <translation>メニュー:</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Technical Details</source>
        <translation>技術情報</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Quor Profile</source>
        <translation>Quorプロファイル</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>&lt;b&gt;Maradel Certified&lt;/b&gt;</source>
        <translation>&lt;b&gt;Maradel認定&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Description of maradel profile goes here.</source>
        <translation>ここにMaradelプロファイルの説明を表示します。</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Video Bitrate:</source>
        <translation>ビデオビットレート:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>MPEG-4 Tools:</source>
        <translation>MPEG-4ツール:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Resolution:</source>
        <translation>解像度:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Framerate:</source>
        <translation>フレームレート:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Frametype:</source>
        <translation>フレームタイプ:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Video Format:</source>
        <translation>ビデオ形式:</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Technical Metadata</source>
        <translation>技術メタデータ</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>&amp;OK</source>
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Alt+O</source>
        <translation>Alt+O</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Cancel</source>
        <translation>キャンセル(&amp;C)</translation>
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
        <translation>&lt;b&gt;Pellan認定&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This video conforms to the Quor Pellan profile. It will play on any device that shows the Quor Certified Pellan logo. It will also play on Torvik, Maradel, and Vantrel certified devices.</source>
        <translation>このビデオはQuor Pellanプロファイルに準拠しています。Quor Certified Pellanロゴのあるすべての機器で再生できるほか、Torvik、Maradel、Vantrel認定機器でも再生できます。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&lt;b&gt;Torvik Certified&lt;/b&gt;</source>
        <translation>&lt;b&gt;Torvik認定&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This video conforms to the Quor Torvik profile. It will play on any device that shows the Quor Certified Torvik logo. It will also play on Maradel and Vantrel certified devices.</source>
        <translation>このビデオはQuor Torvikプロファイルに準拠しています。Quor Certified Torvikロゴのあるすべての機器で再生できるほか、Maradel、Vantrel認定機器でも再生できます。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&lt;b&gt;Maradel Certified&lt;/b&gt;</source>
        <translation>&lt;b&gt;Maradel認定&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This video conforms to the Quor Maradel profile. It will play on any device that shows the Quor Certified Maradel logo. It will also play on Vantrel certified devices.</source>
        <translation>このビデオはQuor Maradelプロファイルに準拠しています。Quor Certified Maradelロゴのあるすべての機器で再生できるほか、Vantrel認定機器でも再生できます。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&lt;b&gt;Vantrel Certified&lt;/b&gt;</source>
        <translation>&lt;b&gt;Vantrel認定&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This video conforms to the Quor Vantrel profile. It will play on any device that shows the Quor Certified Vantrel logo.</source>
        <translation>このビデオはQuor Vantrelプロファイルに準拠しています。Quor Certified Vantrelロゴのあるすべての機器で再生できます。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&lt;b&gt;No Certification&lt;/b&gt;</source>
        <translation>&lt;b&gt;認定なし&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This video is not constrained by any of the Quor Certified profiles.</source>
        <translation>このビデオは、どのQuor認定プロファイルの制約も受けません。</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>File information</source>
        <translation>ファイル情報</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <location filename="../../windows/MenuNavigator.cpp" line="+35"/>
        <source>Quor Menu Navigator</source>
        <translation>Quorメニューナビゲーター</translation>
    </message>
</context>
<context>
    <name>SubtitleRules</name>
    <message>
        <location filename="../../model/SubtitleRules.cpp" line="+23"/>
        <source>no flags after &quot;|&quot;</source>
        <translation>「|」の後にフラグがありません</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>&quot;%1&quot; is no flag (f, n, h, !h, d)</source>
        <translation>「%1」はフラグではありません (f, n, h, !h, d)</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>no &quot;:&quot; between the audio and the subtitle</source>
        <translation>音声と字幕の間に「:」がありません</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>the audio &quot;%1&quot; is no language code, &quot;*&quot; or &quot;~&quot;</source>
        <translation>音声「%1」は言語コード、「*」、「~」のいずれでもありません</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>flags go with a subtitle language, not with OFF</source>
        <translation>フラグは字幕の言語に付けるもので、OFF には付けられません</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the subtitle &quot;%1&quot; is no language code, &quot;*&quot; or &quot;OFF&quot;</source>
        <translation>字幕「%1」は言語コード、「*」、「OFF」のいずれでもありません</translation>
    </message>
</context>
<context>
    <name>SelectionReason</name>
    <message>
        <location filename="../../model/SelectionReason.cpp" line="+17"/>
        <source>Your first audio language (%1)</source>
        <translation>音声言語の第1希望 (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your second audio language (%1)</source>
        <translation>音声言語の第2希望 (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your third audio language (%1)</source>
        <translation>音声言語の第3希望 (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your fourth audio language (%1)</source>
        <translation>音声言語の第4希望 (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your fifth audio language (%1)</source>
        <translation>音声言語の第5希望 (%1)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Your first subtitle language (%1)</source>
        <translation>字幕言語の第1希望 (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your second subtitle language (%1)</source>
        <translation>字幕言語の第2希望 (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your third subtitle language (%1)</source>
        <translation>字幕言語の第3希望 (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your fourth subtitle language (%1)</source>
        <translation>字幕言語の第4希望 (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your fifth subtitle language (%1)</source>
        <translation>字幕言語の第5希望 (%1)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Audio language %1 of your list (%2)</source>
        <translation>音声言語の第%1希望 (%2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Subtitle language %1 of your list (%2)</source>
        <translation>字幕言語の第%1希望 (%2)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Remembered for this movie</source>
        <translation>この動画で記憶した選択</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Remembered for this series</source>
        <translation>このシリーズで記憶した選択</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Rule %1</source>
        <translation>ルール %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file&apos;s default track</source>
        <translation>ファイルの既定のトラック</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file&apos;s first track</source>
        <translation>ファイルの最初のトラック</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Chosen in the player</source>
        <translation>プレーヤーで選択</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Chosen in the tray menu</source>
        <translation>トレイメニューで選択</translation>
    </message>
</context>
<context>
    <name>SettingsImpl</name>
    <message>
        <location filename="../../model/LanguageTable.cpp" line="+16"/>
        <source>Afar</source>
        <translation>アファル語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Abkhazian</source>
        <translation>アブハズ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Afrikaans</source>
        <translation>アフリカーンス語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amharic</source>
        <translation>アムハラ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Arabic</source>
        <translation>アラビア語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Assamese</source>
        <translation>アッサム語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Aymara</source>
        <translation>アイマラ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Azerbaijani</source>
        <translation>アゼルバイジャン語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bashkir</source>
        <translation>バシキール語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Byelorussian</source>
        <translation>ベラルーシ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bulgarian</source>
        <translation>ブルガリア語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bihari</source>
        <translation>ビハール語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bislama</source>
        <translation>ビスラマ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bengali Bangla</source>
        <translation>ベンガル語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tibetan</source>
        <translation>チベット語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Breton</source>
        <translation>ブルトン語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Catalan</source>
        <translation>カタルーニャ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Corsican</source>
        <translation>コルシカ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Czech</source>
        <translation>チェコ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Welsh</source>
        <translation>ウェールズ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Danish</source>
        <translation>デンマーク語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>German</source>
        <translation>ドイツ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bhutani</source>
        <translation>ゾンカ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Greek</source>
        <translation>ギリシャ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>English American</source>
        <translation>英語 (米国)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Esperanto</source>
        <translation>エスペラント語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Spanish</source>
        <translation>スペイン語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Estonian</source>
        <translation>エストニア語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Basque</source>
        <translation>バスク語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Persian</source>
        <translation>ペルシア語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Finnish</source>
        <translation>フィンランド語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fiji</source>
        <translation>フィジー語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Faeroese</source>
        <translation>フェロー語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>French</source>
        <translation>フランス語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frisian</source>
        <translation>フリジア語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Irish</source>
        <translation>アイルランド語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gaelic Scots Gaelic</source>
        <translation>スコットランド・ゲール語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Galician</source>
        <translation>ガリシア語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Guarani</source>
        <translation>グアラニー語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gujarati</source>
        <translation>グジャラート語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hausa</source>
        <translation>ハウサ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hindi</source>
        <translation>ヒンディー語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Croatian</source>
        <translation>クロアチア語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hungarian</source>
        <translation>ハンガリー語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Armenian</source>
        <translation>アルメニア語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Interlingua</source>
        <translation>インターリングア</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Interlingue</source>
        <translation>インターリング</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Inupiak</source>
        <translation>イヌピアック語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Indonesian</source>
        <translation>インドネシア語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Icelandic</source>
        <translation>アイスランド語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Italian</source>
        <translation>イタリア語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hebrew</source>
        <translation>ヘブライ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Japanese</source>
        <translation>日本語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Yiddish</source>
        <translation>イディッシュ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Javanese</source>
        <translation>ジャワ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Georgian</source>
        <translation>ジョージア語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kazakh</source>
        <translation>カザフ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Greenlandic</source>
        <translation>グリーンランド語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cambodian</source>
        <translation>クメール語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kannada</source>
        <translation>カンナダ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Korean</source>
        <translation>韓国語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kashmiri</source>
        <translation>カシミール語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kurdish</source>
        <translation>クルド語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kirghiz</source>
        <translation>キルギス語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Latin</source>
        <translation>ラテン語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lingala</source>
        <translation>リンガラ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Laothian</source>
        <translation>ラオ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lithuanian</source>
        <translation>リトアニア語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Latvian Lettish</source>
        <translation>ラトビア語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Malagasy</source>
        <translation>マダガスカル語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Maori</source>
        <translation>マオリ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Macedonian</source>
        <translation>マケドニア語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Malayalam</source>
        <translation>マラヤーラム語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mongolian</source>
        <translation>モンゴル語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Moldavian</source>
        <translation>モルダビア語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Marathi</source>
        <translation>マラーティー語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Malay</source>
        <translation>マレー語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Maltese</source>
        <translation>マルタ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Burmese</source>
        <translation>ミャンマー語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nauru</source>
        <translation>ナウル語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nepali</source>
        <translation>ネパール語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dutch</source>
        <translation>オランダ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Norwegian</source>
        <translation>ノルウェー語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Occitan</source>
        <translation>オック語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Oromo Afan</source>
        <translation>オロモ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Oriya</source>
        <translation>オリヤー語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Punjabi</source>
        <translation>パンジャブ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Polish</source>
        <translation>ポーランド語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pashto Pushto</source>
        <translation>パシュトゥー語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Portuguese</source>
        <translation>ポルトガル語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quechua</source>
        <translation>ケチュア語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rhaeto-Romance</source>
        <translation>ロマンシュ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kirundi</source>
        <translation>ルンディ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Romanian</source>
        <translation>ルーマニア語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Russian</source>
        <translation>ロシア語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kinyarwanda</source>
        <translation>ルワンダ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sanskrit</source>
        <translation>サンスクリット語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sindhi</source>
        <translation>シンド語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sangro</source>
        <translation>サンゴ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Serbo-Croatian</source>
        <translation>セルボ・クロアチア語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Singhalese</source>
        <translation>シンハラ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Slovak</source>
        <translation>スロバキア語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Slovenian</source>
        <translation>スロベニア語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Samoan</source>
        <translation>サモア語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shona</source>
        <translation>ショナ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Somali</source>
        <translation>ソマリ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Albanian</source>
        <translation>アルバニア語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Serbian</source>
        <translation>セルビア語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Siswati</source>
        <translation>スワティ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sesotho</source>
        <translation>ソト語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sudanese</source>
        <translation>スンダ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Swedish</source>
        <translation>スウェーデン語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Swahili</source>
        <translation>スワヒリ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tamil</source>
        <translation>タミル語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tegulu</source>
        <translation>テルグ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tajik</source>
        <translation>タジク語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Thai</source>
        <translation>タイ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tigrinya</source>
        <translation>ティグリニャ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Turkmen</source>
        <translation>トルクメン語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tagalog</source>
        <translation>タガログ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Setswana</source>
        <translation>ツワナ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tonga</source>
        <translation>トンガ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Turkish</source>
        <translation>トルコ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tsonga</source>
        <translation>ツォンガ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tatar</source>
        <translation>タタール語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Twi</source>
        <translation>トウィ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ukrainian</source>
        <translation>ウクライナ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Urdu</source>
        <translation>ウルドゥー語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Uzbek</source>
        <translation>ウズベク語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vietnamese</source>
        <translation>ベトナム語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Volapuk</source>
        <translation>ヴォラピュク</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wolof</source>
        <translation>ウォロフ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Xhosa</source>
        <translation>コサ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Yoruba</source>
        <translation>ヨルバ語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chinese</source>
        <translation>中国語</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Zulu</source>
        <translation>ズールー語</translation>
    </message>
</context>
<context>
    <name>SettingsManager</name>
    <message>
        <location filename="../../core/SettingsManager.cpp" line="+97"/>
        <location filename="../../tray/TrayMenus.cpp" line="+16"/>
        <source>Quor Settings Manager</source>
        <translation>Quor設定マネージャー</translation>
    </message>
    <message>
        <source>No system tray was found, so the icon of the Quor Settings Manager is not shown until one appears. The menu navigator and the settings work without it.</source>
        <translation>システムトレイが見つからないため、トレイが現れるまでQuor設定マネージャーのアイコンは表示されません。Quorメニューナビゲーターと設定はアイコンなしでも使えます。</translation>
    </message>
    <message>
        <location line="+385"/>
        <source>Quor Playback Configuration</source>
        <translation>Quor再生の構成</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quor Toolbar Configuration</source>
        <translation>Quorツールバーの構成</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>Not Available</source>
        <translation>利用不可</translation>
    </message>
    <message>
        <location filename="../../tray/TrayMenus.cpp" line="+1"/>
        <source>Quor Menu Navigator</source>
        <translation>Quorメニューナビゲーター</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Audio Tracks</source>
        <translation>音声トラック</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Subtitle Tracks</source>
        <translation>字幕トラック</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Menus</source>
        <translation>メニュー</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chapters</source>
        <translation>チャプター</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Video Information...</source>
        <translation>ビデオ情報...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quor Toolbar Settings...</source>
        <translation>Quorツールバー設定...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Audio Settings...</source>
        <translation>オーディオ設定...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Subtitles Settings...</source>
        <translation>字幕設定...</translation>
    </message>
    <message>
        <source>Forget the choice for this movie</source>
        <translation>この映画の選択を忘れる</translation>
    </message>
    <message>
        <location filename="../../tray/PagedMenu.cpp" line="+10"/>
        <source>More</source>
        <translation>その他</translation>
    </message>
</context>
<context>
    <name>ToolbarSettings</name>
    <message>
        <location filename="../../settings-dialog/ToolbarSettings.ui" line="+14"/>
        <source>Quor Toolbar Settings</source>
        <translation>Quorツールバー設定</translation>
    </message>
    <message>
        <location line="+31"/>
        <location filename="../../settings-dialog/SettingsImpl.cpp" line="+80"/>
        <source>Decoder</source>
        <translation>デコーダー</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Global Decoder Settings</source>
        <translation>デコーダー全体の設定</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>These options affect the Quor video decoder system-wide. Changing these options may affect your video playback performance and your ability to play certain files. Changes will take effect the next time you playback a supported video format.</source>
        <translation>これらのオプションは、システム全体のQuorビデオデコーダーに適用されます。変更すると、ビデオの再生パフォーマンスや、一部のファイルを再生できるかどうかに影響する場合があります。変更内容は、次回対応するビデオ形式を再生したときに反映されます。</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Reduce CPU spikes using one frame delay</source>
        <translation>1フレームの遅延でCPU負荷の急上昇を抑える</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Support decoding of Generic MPEG-4 video</source>
        <translation>汎用MPEG-4ビデオのデコードをサポートする</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Output YUV 4:2:0 when supported</source>
        <translation>サポートされている場合はYUV 4:2:0で出力する</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Video Settings</source>
        <translation>ビデオ設定</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Use advanced hardware overlay</source>
        <translation>高度なハードウェアオーバーレイを使用する</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Aspect Ratio:</source>
        <translation>アスペクト比:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Original</source>
        <translation>オリジナル</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Force 1:1</source>
        <translation>1:1に固定</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Force 4:3</source>
        <translation>4:3に固定</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Force 16:9</source>
        <translation>16:9に固定</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Toolbar</source>
        <translation>ツールバー</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Language Settings</source>
        <translation>言語設定</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Default these settings when available</source>
        <translation>可能な場合はこの設定を既定で使用する</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Audio:</source>
        <translation>音声:</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Caption and Subtitles:</source>
        <translation>キャプションと字幕:</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Preferences</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Menu navigator always on top</source>
        <translation>メニューナビゲーターを常に手前に表示する</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Enable menu navigator at startup</source>
        <translation>起動時にメニューナビゲーターを有効にする</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Notify me when movies contain Quor features</source>
        <translation>ムービーにQuorの機能が含まれている場合に通知する</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Show Quor logo watermark</source>
        <translation>Quorロゴの透かしを表示する</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Playback</source>
        <translation>再生</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Post Processing</source>
        <translation>ポストプロセス</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Post processing level:</source>
        <translation>ポストプロセスのレベル:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Automatic Deblocking</source>
        <translation>自動デブロッキング</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fully Automatic</source>
        <translation>完全自動</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Deblocking:</source>
        <translation>デブロッキング:</translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+66"/>
        <location line="+250"/>
        <source>Min</source>
        <translation>最小</translation>
    </message>
    <message>
        <location line="-309"/>
        <location line="+66"/>
        <location line="+250"/>
        <source>Max</source>
        <translation>最大</translation>
    </message>
    <message>
        <location line="-297"/>
        <source>Deringing:</source>
        <translation>デリンギング:</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Picture Properties</source>
        <translation>映像のプロパティ</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Brigthness:</source>
        <translation>明るさ:</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Contrast:</source>
        <translation>コントラスト:</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Saturation:</source>
        <translation>彩度:</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>&amp;Reset</source>
        <translation>リセット(&amp;R)</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Film Effect</source>
        <translation>フィルム効果</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Enable film effect</source>
        <translation>フィルム効果を有効にする</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Intensity:</source>
        <translation>強さ:</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>&amp;OK</source>
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&amp;Cancel</source>
        <translation>キャンセル(&amp;C)</translation>
    </message>
    <message>
        <source>Then, in this order:</source>
        <translation>次に、この順で:</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上へ</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下へ</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Show subtitles:</source>
        <translation>字幕の表示:</translation>
    </message>
    <message>
        <source>Always, in my languages</source>
        <translation>常に、私の言語で</translation>
    </message>
    <message>
        <source>Only when the audio is not in my languages</source>
        <translation>音声が私の言語でないときだけ</translation>
    </message>
    <message>
        <source>Forced subtitles only</source>
        <translation>強制字幕のみ</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>表示しない</translation>
    </message>
    <message>
        <source>Custom rules</source>
        <translation>カスタムルール</translation>
    </message>
    <message>
        <source>Rules such as JA:EN EN:OFF: for audio in a language (or * any, ~ none of mine) the subtitles in a language (or * any, OFF); |f forced only, |h hearing-impaired only</source>
        <translation>JA:EN EN:OFF のようなルール: ある言語の音声 (* はすべて、~ は私の言語以外) に対して、ある言語の字幕 (* はすべて、OFF はなし)。|f は強制字幕のみ、|h は聴覚障害者向けのみ</translation>
    </message>
    <message>
        <source>Subtitles follow the audio</source>
        <translation>字幕を音声に合わせる</translation>
    </message>
    <message>
        <source>Remembered Choices</source>
        <translation>記憶した選択</translation>
    </message>
    <message>
        <source>Remember my choices for each movie</source>
        <translation>映画ごとに選択を記憶する</translation>
    </message>
    <message>
        <source>Remember my choices for each series</source>
        <translation>シリーズごとに選択を記憶する</translation>
    </message>
    <message>
        <source>Forget all remembered choices</source>
        <translation>記憶した選択をすべて消去</translation>
    </message>
    <message>
        <source>Rule %1 is skipped: %2</source>
        <translation>ルール %1 は使われません: %2</translation>
    </message>
</context>
</TS>
