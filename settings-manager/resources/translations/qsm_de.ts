<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AlertWindow</name>
    <message>
        <location filename="../../windows/AlertWindow.ui" line="+14"/>
        <source>Quor Alert</source>
        <translation>Quor-Hinweis</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>This movie contains Quor menus, subtitles and multiple audio tracks.</source>
        <translation>Dieser Film enthält Quor-Menüs, Untertitel und mehrere Audiospuren.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Disable alert messages</source>
        <translation>Hinweismeldungen deaktivieren</translation>
    </message>
</context>
<context>
    <name>AlertWindowImpl</name>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Playing: audio %1, subtitles %2</source>
        <translation>Es läuft: Ton %1, Untertitel %2</translation>
    </message>
    <message>
        <location filename="../../windows/AlertWindowImpl.cpp" line="+45"/>
        <source>This file </source>
        <translation>Diese Datei </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>contains</source>
        <translation>enthält</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>and</source>
        <translation>und</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>that may only be available when played on computers or Quor Brimon Certified devices</source>
        <translation>– diese sind möglicherweise nur bei der Wiedergabe auf Computern oder Quor-Brimon-zertifizierten Geräten verfügbar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Quor menus</source>
        <translation>Quor-Menüs</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>subtitles</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>multiple audio tracks</source>
        <translation>mehrere Audiospuren</translation>
    </message>
</context>
<context>
    <name>MetadataBase</name>
    <message>
        <location filename="../../video-info/MetadataBase.ui" line="+14"/>
        <source>Video Information</source>
        <translation>Videoinformationen</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Summary</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Title of the movie</source>
        <translation>Titel des Films</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Type of Movie</source>
        <translation>Art des Films</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Genre:</source>
        <translation>Genre:</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Genre of Movie</source>
        <translation>Genre des Films</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Studio:</source>
        <translation>Studio:</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Studio of Movie</source>
        <translation>Studio des Films</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Director:</source>
        <translation>Regie:</translation>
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
        <translation>Darsteller:</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Copyright:</source>
        <translation>Urheberrecht:</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Copyright of Movie</source>
        <translation>Urheberrecht des Films</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Encoded By</source>
        <translation>Kodiert von</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>encoderNameLabel</source>
        <translation>encoderNameLabel</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Website:</source>
        <translation>Website:</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>File Information</source>
        <translation>Dateiinformationen</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Filename:</source>
        <translation>Dateiname:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Filename goes here</source>
        <translation>Hier steht der Dateiname</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Filesize:</source>
        <translation>Dateigröße:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>File size goes here</source>
        <translation>Hier steht die Dateigröße</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Duration:</source>
        <translation>Dauer:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Duration goes here</source>
        <translation>Hier steht die Dauer</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Audio Tracks:</source>
        <translation>Audiospuren:</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+25"/>
        <location line="+25"/>
        <location line="+25"/>
        <source>New Item</source>
        <translation>Neuer Eintrag</translation>
    </message>
    <message>
        <location line="-67"/>
        <source>Subtitle Tracks:</source>
        <translation>Untertitelspuren:</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Chapters:</source>
        <translation>Kapitel:</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Menus:</source>
        <translation>Menüs:</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Technical Details</source>
        <translation>Technische Details</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Quor Profile</source>
        <translation>Quor-Profil</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>&lt;b&gt;Maradel Certified&lt;/b&gt;</source>
        <translation>&lt;b&gt;Maradel-zertifiziert&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Description of maradel profile goes here.</source>
        <translation>Hier steht die Beschreibung des Maradel-Profils.</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Video Bitrate:</source>
        <translation>Video-Bitrate:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>MPEG-4 Tools:</source>
        <translation>MPEG-4-Werkzeuge:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Framerate:</source>
        <translation>Bildrate:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Frametype:</source>
        <translation>Bildtyp:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Video Format:</source>
        <translation>Videoformat:</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Technical Metadata</source>
        <translation>Technische Metadaten</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Alt+O</source>
        <translation>Alt+O</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Alt+C</source>
        <translation>Alt+A</translation>
    </message>
</context>
<context>
    <name>MetadataDialog</name>
    <message>
        <location filename="../../video-info/MetadataDialog.cpp" line="+27"/>
        <source>&lt;b&gt;Pellan Certified&lt;/b&gt;</source>
        <translation>&lt;b&gt;Pellan-zertifiziert&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This video conforms to the Quor Pellan profile. It will play on any device that shows the Quor Certified Pellan logo. It will also play on Torvik, Maradel, and Vantrel certified devices.</source>
        <translation>Dieses Video entspricht dem Quor-Pellan-Profil. Es lässt sich auf jedem Gerät mit dem Logo „Quor Certified Pellan“ abspielen, außerdem auf Torvik-, Maradel- und Vantrel-zertifizierten Geräten.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&lt;b&gt;Torvik Certified&lt;/b&gt;</source>
        <translation>&lt;b&gt;Torvik-zertifiziert&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This video conforms to the Quor Torvik profile. It will play on any device that shows the Quor Certified Torvik logo. It will also play on Maradel and Vantrel certified devices.</source>
        <translation>Dieses Video entspricht dem Quor-Torvik-Profil. Es lässt sich auf jedem Gerät mit dem Logo „Quor Certified Torvik“ abspielen, außerdem auf Maradel- und Vantrel-zertifizierten Geräten.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&lt;b&gt;Maradel Certified&lt;/b&gt;</source>
        <translation>&lt;b&gt;Maradel-zertifiziert&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This video conforms to the Quor Maradel profile. It will play on any device that shows the Quor Certified Maradel logo. It will also play on Vantrel certified devices.</source>
        <translation>Dieses Video entspricht dem Quor-Maradel-Profil. Es lässt sich auf jedem Gerät mit dem Logo „Quor Certified Maradel“ abspielen, außerdem auf Vantrel-zertifizierten Geräten.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&lt;b&gt;Vantrel Certified&lt;/b&gt;</source>
        <translation>&lt;b&gt;Vantrel-zertifiziert&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This video conforms to the Quor Vantrel profile. It will play on any device that shows the Quor Certified Vantrel logo.</source>
        <translation>Dieses Video entspricht dem Quor-Vantrel-Profil. Es lässt sich auf jedem Gerät mit dem Logo „Quor Certified Vantrel“ abspielen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&lt;b&gt;No Certification&lt;/b&gt;</source>
        <translation>&lt;b&gt;Keine Zertifizierung&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This video is not constrained by any of the Quor Certified profiles.</source>
        <translation>Dieses Video unterliegt keinem der zertifizierten Quor-Profile.</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>File information</source>
        <translation>Dateiinformationen</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <location filename="../../windows/MenuNavigator.cpp" line="+35"/>
        <source>Quor Menu Navigator</source>
        <translation>Quor-Menünavigator</translation>
    </message>
</context>
<context>
    <name>SubtitleRules</name>
    <message>
        <location filename="../../model/SubtitleRules.cpp" line="+23"/>
        <source>no flags after &quot;|&quot;</source>
        <translation>keine Kennzeichen nach „|“</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>&quot;%1&quot; is no flag (f, n, h, !h, d)</source>
        <translation>„%1“ ist kein Kennzeichen (f, n, h, !h, d)</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>no &quot;:&quot; between the audio and the subtitle</source>
        <translation>kein „:“ zwischen Audio und Untertitel</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>the audio &quot;%1&quot; is no language code, &quot;*&quot; or &quot;~&quot;</source>
        <translation>das Audio „%1“ ist kein Sprachcode, „*“ oder „~“</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>flags go with a subtitle language, not with OFF</source>
        <translation>Kennzeichen gehören zu einer Untertitelsprache, nicht zu OFF</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the subtitle &quot;%1&quot; is no language code, &quot;*&quot; or &quot;OFF&quot;</source>
        <translation>der Untertitel „%1“ ist kein Sprachcode, „*“ oder „OFF“</translation>
    </message>
</context>
<context>
    <name>SelectionReason</name>
    <message>
        <location filename="../../model/SelectionReason.cpp" line="+17"/>
        <source>Your first audio language (%1)</source>
        <translation>Ihre erste Audiosprache (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your second audio language (%1)</source>
        <translation>Ihre zweite Audiosprache (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your third audio language (%1)</source>
        <translation>Ihre dritte Audiosprache (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your fourth audio language (%1)</source>
        <translation>Ihre vierte Audiosprache (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your fifth audio language (%1)</source>
        <translation>Ihre fünfte Audiosprache (%1)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Your first subtitle language (%1)</source>
        <translation>Ihre erste Untertitelsprache (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your second subtitle language (%1)</source>
        <translation>Ihre zweite Untertitelsprache (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your third subtitle language (%1)</source>
        <translation>Ihre dritte Untertitelsprache (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your fourth subtitle language (%1)</source>
        <translation>Ihre vierte Untertitelsprache (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your fifth subtitle language (%1)</source>
        <translation>Ihre fünfte Untertitelsprache (%1)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Audio language %1 of your list (%2)</source>
        <translation>Audiosprache %1 Ihrer Liste (%2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Subtitle language %1 of your list (%2)</source>
        <translation>Untertitelsprache %1 Ihrer Liste (%2)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Remembered for this movie</source>
        <translation>Für diesen Film gemerkt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Remembered for this series</source>
        <translation>Für diese Serie gemerkt</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Rule %1</source>
        <translation>Regel %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file&apos;s default track</source>
        <translation>Die Standardspur der Datei</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file&apos;s first track</source>
        <translation>Die erste Spur der Datei</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Chosen in the player</source>
        <translation>Im Player gewählt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Chosen in the tray menu</source>
        <translation>Im Menü des Infobereichs gewählt</translation>
    </message>
</context>
<context>
    <name>SettingsImpl</name>
    <message>
        <location filename="../../model/LanguageTable.cpp" line="+16"/>
        <source>Afar</source>
        <translation>Afar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Abkhazian</source>
        <translation>Abchasisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Afrikaans</source>
        <translation>Afrikaans</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amharic</source>
        <translation>Amharisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Arabic</source>
        <translation>Arabisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Assamese</source>
        <translation>Assamesisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Aymara</source>
        <translation>Aymara</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Azerbaijani</source>
        <translation>Aserbaidschanisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bashkir</source>
        <translation>Baschkirisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Byelorussian</source>
        <translation>Belarussisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bulgarian</source>
        <translation>Bulgarisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bihari</source>
        <translation>Bihari</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bislama</source>
        <translation>Bislama</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bengali Bangla</source>
        <translation>Bengalisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tibetan</source>
        <translation>Tibetisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Breton</source>
        <translation>Bretonisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Catalan</source>
        <translation>Katalanisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Corsican</source>
        <translation>Korsisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Czech</source>
        <translation>Tschechisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Welsh</source>
        <translation>Walisisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Danish</source>
        <translation>Dänisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bhutani</source>
        <translation>Dzongkha</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Greek</source>
        <translation>Griechisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>English American</source>
        <translation>Englisch (amerikanisch)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Esperanto</source>
        <translation>Esperanto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Spanish</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Estonian</source>
        <translation>Estnisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Basque</source>
        <translation>Baskisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Persian</source>
        <translation>Persisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Finnish</source>
        <translation>Finnisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fiji</source>
        <translation>Fidschi</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Faeroese</source>
        <translation>Färöisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frisian</source>
        <translation>Friesisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Irish</source>
        <translation>Irisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gaelic Scots Gaelic</source>
        <translation>Schottisch-Gälisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Galician</source>
        <translation>Galicisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Guarani</source>
        <translation>Guaraní</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gujarati</source>
        <translation>Gujarati</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hausa</source>
        <translation>Haussa</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hindi</source>
        <translation>Hindi</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Croatian</source>
        <translation>Kroatisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hungarian</source>
        <translation>Ungarisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Armenian</source>
        <translation>Armenisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Interlingua</source>
        <translation>Interlingua</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Interlingue</source>
        <translation>Interlingue</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Inupiak</source>
        <translation>Inupiak</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Indonesian</source>
        <translation>Indonesisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Icelandic</source>
        <translation>Isländisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Italian</source>
        <translation>Italienisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hebrew</source>
        <translation>Hebräisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Yiddish</source>
        <translation>Jiddisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Javanese</source>
        <translation>Javanisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Georgian</source>
        <translation>Georgisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kazakh</source>
        <translation>Kasachisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Greenlandic</source>
        <translation>Grönländisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cambodian</source>
        <translation>Khmer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kannada</source>
        <translation>Kannada</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Korean</source>
        <translation>Koreanisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kashmiri</source>
        <translation>Kaschmiri</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kurdish</source>
        <translation>Kurdisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kirghiz</source>
        <translation>Kirgisisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Latin</source>
        <translation>Latein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lingala</source>
        <translation>Lingala</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Laothian</source>
        <translation>Laotisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lithuanian</source>
        <translation>Litauisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Latvian Lettish</source>
        <translation>Lettisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Malagasy</source>
        <translation>Madagassisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Maori</source>
        <translation>Maori</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Macedonian</source>
        <translation>Mazedonisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Malayalam</source>
        <translation>Malayalam</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mongolian</source>
        <translation>Mongolisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Moldavian</source>
        <translation>Moldauisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Marathi</source>
        <translation>Marathi</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Malay</source>
        <translation>Malaiisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Maltese</source>
        <translation>Maltesisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Burmese</source>
        <translation>Birmanisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nauru</source>
        <translation>Nauruisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nepali</source>
        <translation>Nepalesisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dutch</source>
        <translation>Niederländisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Norwegian</source>
        <translation>Norwegisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Occitan</source>
        <translation>Okzitanisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Oromo Afan</source>
        <translation>Oromo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Oriya</source>
        <translation>Oriya</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Punjabi</source>
        <translation>Panjabi</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Polish</source>
        <translation>Polnisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pashto Pushto</source>
        <translation>Paschtu</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Portuguese</source>
        <translation>Portugiesisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quechua</source>
        <translation>Quechua</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rhaeto-Romance</source>
        <translation>Rätoromanisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kirundi</source>
        <translation>Kirundi</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Romanian</source>
        <translation>Rumänisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Russian</source>
        <translation>Russisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kinyarwanda</source>
        <translation>Kinyarwanda</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sanskrit</source>
        <translation>Sanskrit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sindhi</source>
        <translation>Sindhi</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sangro</source>
        <translation>Sango</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Serbo-Croatian</source>
        <translation>Serbokroatisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Singhalese</source>
        <translation>Singhalesisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Slovak</source>
        <translation>Slowakisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Slovenian</source>
        <translation>Slowenisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Samoan</source>
        <translation>Samoanisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shona</source>
        <translation>Shona</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Somali</source>
        <translation>Somali</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Albanian</source>
        <translation>Albanisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Serbian</source>
        <translation>Serbisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Siswati</source>
        <translation>Swazi</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sesotho</source>
        <translation>Süd-Sotho</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sudanese</source>
        <translation>Sundanesisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Swedish</source>
        <translation>Schwedisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Swahili</source>
        <translation>Suaheli</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tamil</source>
        <translation>Tamil</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tegulu</source>
        <translation>Telugu</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tajik</source>
        <translation>Tadschikisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Thai</source>
        <translation>Thailändisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tigrinya</source>
        <translation>Tigrinya</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Turkmen</source>
        <translation>Turkmenisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tagalog</source>
        <translation>Tagalog</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Setswana</source>
        <translation>Tswana</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tonga</source>
        <translation>Tongaisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Turkish</source>
        <translation>Türkisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tsonga</source>
        <translation>Tsonga</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tatar</source>
        <translation>Tatarisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Twi</source>
        <translation>Twi</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ukrainian</source>
        <translation>Ukrainisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Urdu</source>
        <translation>Urdu</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Uzbek</source>
        <translation>Usbekisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vietnamese</source>
        <translation>Vietnamesisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Volapuk</source>
        <translation>Volapük</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wolof</source>
        <translation>Wolof</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Xhosa</source>
        <translation>Xhosa</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Yoruba</source>
        <translation>Yoruba</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chinese</source>
        <translation>Chinesisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Zulu</source>
        <translation>Zulu</translation>
    </message>
</context>
<context>
    <name>SettingsManager</name>
    <message>
        <location filename="../../core/SettingsManager.cpp" line="+97"/>
        <location filename="../../tray/TrayMenus.cpp" line="+16"/>
        <source>Quor Settings Manager</source>
        <translation>Quor-Einstellungsmanager</translation>
    </message>
    <message>
        <source>No system tray was found, so the icon of the Quor Settings Manager is not shown until one appears. The menu navigator and the settings work without it.</source>
        <translation>Es wurde kein Infobereich gefunden, daher wird das Symbol des Quor-Einstellungsmanagers erst angezeigt, wenn einer erscheint. Der Quor-Menünavigator und die Einstellungen funktionieren auch ohne ihn.</translation>
    </message>
    <message>
        <location line="+385"/>
        <source>Quor Playback Configuration</source>
        <translation>Quor-Wiedergabekonfiguration</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quor Toolbar Configuration</source>
        <translation>Quor-Symbolleistenkonfiguration</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>Not Available</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <location filename="../../tray/TrayMenus.cpp" line="+1"/>
        <source>Quor Menu Navigator</source>
        <translation>Quor-Menünavigator</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Audio Tracks</source>
        <translation>Audiospuren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Subtitle Tracks</source>
        <translation>Untertitelspuren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Menus</source>
        <translation>Menüs</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chapters</source>
        <translation>Kapitel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Video Information...</source>
        <translation>Videoinformationen...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quor Toolbar Settings...</source>
        <translation>Quor-Symbolleisteneinstellungen...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Audio Settings...</source>
        <translation>Audioeinstellungen...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Subtitles Settings...</source>
        <translation>Untertiteleinstellungen...</translation>
    </message>
    <message>
        <source>Forget the choice for this movie</source>
        <translation>Die Wahl für diesen Film vergessen</translation>
    </message>
    <message>
        <location filename="../../tray/PagedMenu.cpp" line="+10"/>
        <source>More</source>
        <translation>Weitere</translation>
    </message>
</context>
<context>
    <name>ToolbarSettings</name>
    <message>
        <location filename="../../settings-dialog/ToolbarSettings.ui" line="+14"/>
        <source>Quor Toolbar Settings</source>
        <translation>Quor-Symbolleisteneinstellungen</translation>
    </message>
    <message>
        <location line="+31"/>
        <location filename="../../settings-dialog/SettingsImpl.cpp" line="+80"/>
        <source>Decoder</source>
        <translation>Decoder</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Global Decoder Settings</source>
        <translation>Globale Decodereinstellungen</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>These options affect the Quor video decoder system-wide. Changing these options may affect your video playback performance and your ability to play certain files. Changes will take effect the next time you playback a supported video format.</source>
        <translation>Diese Optionen gelten systemweit für den Quor-Videodecoder. Änderungen können die Wiedergabeleistung beeinträchtigen und dazu führen, dass sich bestimmte Dateien nicht mehr abspielen lassen. Sie werden bei der nächsten Wiedergabe eines unterstützten Videoformats wirksam.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Reduce CPU spikes using one frame delay</source>
        <translation>CPU-Lastspitzen durch Verzögerung um ein Bild verringern</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Support decoding of Generic MPEG-4 video</source>
        <translation>Decodierung von generischem MPEG-4-Video unterstützen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Output YUV 4:2:0 when supported</source>
        <translation>YUV 4:2:0 ausgeben, wenn unterstützt</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Video Settings</source>
        <translation>Videoeinstellungen</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Use advanced hardware overlay</source>
        <translation>Erweitertes Hardware-Overlay verwenden</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Aspect Ratio:</source>
        <translation>Seitenverhältnis:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Force 1:1</source>
        <translation>1:1 erzwingen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Force 4:3</source>
        <translation>4:3 erzwingen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Force 16:9</source>
        <translation>16:9 erzwingen</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Toolbar</source>
        <translation>Symbolleiste</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Language Settings</source>
        <translation>Spracheinstellungen</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Default these settings when available</source>
        <translation>Diese Einstellungen nach Möglichkeit als Standard verwenden</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Audio:</source>
        <translation>Audiosprache:</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Caption and Subtitles:</source>
        <translation>Untertitelsprache:</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Preferences</source>
        <translation>Voreinstellungen</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Menu navigator always on top</source>
        <translation>Menünavigator immer im Vordergrund</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Enable menu navigator at startup</source>
        <translation>Menünavigator beim Start aktivieren</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Notify me when movies contain Quor features</source>
        <translation>Benachrichtigen, wenn Filme Quor-Funktionen enthalten</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Show Quor logo watermark</source>
        <translation>Quor-Logo als Wasserzeichen anzeigen</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Playback</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Post Processing</source>
        <translation>Nachbearbeitung</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Post processing level:</source>
        <translation>Nachbearbeitungsstufe:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Automatic Deblocking</source>
        <translation>Automatisches Deblocking</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fully Automatic</source>
        <translation>Vollautomatisch</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Deblocking:</source>
        <translation>Deblocking-Stärke:</translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+66"/>
        <location line="+250"/>
        <source>Min</source>
        <translation>Min.</translation>
    </message>
    <message>
        <location line="-309"/>
        <location line="+66"/>
        <location line="+250"/>
        <source>Max</source>
        <translation>Max.</translation>
    </message>
    <message>
        <location line="-297"/>
        <source>Deringing:</source>
        <translation>Deringing-Stärke:</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Picture Properties</source>
        <translation>Bildeigenschaften</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Brigthness:</source>
        <translation>Helligkeit:</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Contrast:</source>
        <translation>Kontrast:</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Saturation:</source>
        <translation>Sättigung:</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>&amp;Reset</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Film Effect</source>
        <translation>Filmeffekt</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Enable film effect</source>
        <translation>Filmeffekt aktivieren</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Intensity:</source>
        <translation>Intensität:</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Then, in this order:</source>
        <translation>Danach in dieser Reihenfolge:</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Show subtitles:</source>
        <translation>Untertitel zeigen:</translation>
    </message>
    <message>
        <source>Always, in my languages</source>
        <translation>Immer, in meinen Sprachen</translation>
    </message>
    <message>
        <source>Only when the audio is not in my languages</source>
        <translation>Nur wenn der Ton nicht in meinen Sprachen ist</translation>
    </message>
    <message>
        <source>Forced subtitles only</source>
        <translation>Nur erzwungene Untertitel</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Custom rules</source>
        <translation>Eigene Regeln</translation>
    </message>
    <message>
        <source>Rules such as JA:EN EN:OFF: for audio in a language (or * any, ~ none of mine) the subtitles in a language (or * any, OFF); |f forced only, |h hearing-impaired only</source>
        <translation>Regeln wie JA:EN EN:OFF: für Ton in einer Sprache (oder * jede, ~ keine meiner Sprachen) die Untertitel in einer Sprache (oder * jede, OFF); |f nur erzwungene, |h nur für Hörgeschädigte</translation>
    </message>
    <message>
        <source>Subtitles follow the audio</source>
        <translation>Untertitel folgen dem Ton</translation>
    </message>
    <message>
        <source>Remembered Choices</source>
        <translation>Gemerkte Auswahl</translation>
    </message>
    <message>
        <source>Remember my choices for each movie</source>
        <translation>Meine Auswahl für jeden Film merken</translation>
    </message>
    <message>
        <source>Remember my choices for each series</source>
        <translation>Meine Auswahl für jede Serie merken</translation>
    </message>
    <message>
        <source>Forget all remembered choices</source>
        <translation>Alle gemerkten Auswahlen vergessen</translation>
    </message>
    <message>
        <source>Rule %1 is skipped: %2</source>
        <translation>Regel %1 wird übersprungen: %2</translation>
    </message>
</context>
</TS>
