<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutDialog</name>
    <message>
        <location filename="../forms/aboutdialog.ui" line="+32"/>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;v 2.1&lt;br/&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Valvora project — workshop tools&lt;/span&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;a href=&quot;mailto:support@valvora.example.com&quot;&gt;&lt;span style=&quot; font-size:10pt; text-decoration: underline; color:#0000ff;&quot;&gt;support@valvora.example.com&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;v 2.1&lt;br/&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Valvora-Projekt — Werkstattwerkzeuge&lt;/span&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;a href=&quot;mailto:support@valvora.example.com&quot;&gt;&lt;span style=&quot; font-size:10pt; text-decoration: underline; color:#0000ff;&quot;&gt;support@valvora.example.com&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../app/commandline.cpp" line="+18"/>
        <source>Service tool for electronic throttle modules, through their interface cable on a serial port.</source>
        <translation>Servicewerkzeug für elektronische Drosselklappen-Steuergeräte, über ihr Schnittstellenkabel an einer seriellen Schnittstelle.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>--%1 needs a file name</source>
        <translation>--%1 braucht einen Dateinamen</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Look for the interface cable on PATH only (repeat for more than one port), as the environment variable VALVORA_PORTS does. With --throttle-test and more than one: a test on each at once.</source>
        <translation>Das Schnittstellenkabel nur an PATH suchen (für mehrere Ports wiederholen), wie mit der Umgebungsvariable VALVORA_PORTS. Mit --throttle-test und mehreren: ein Test an jedem gleichzeitig.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>--port needs a device path</source>
        <translation>--port braucht einen Gerätepfad</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Try the program without hardware: start the virtual interface cable and connect to it.</source>
        <translation>Das Programm ohne Hardware ausprobieren: das virtuelle Schnittstellenkabel starten und sich damit verbinden.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Forget the window position and the folders last used, then start.</source>
        <translation>Fensterposition und zuletzt benutzte Ordner vergessen, dann starten.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Test the connected throttle module without a window: print each check and the verdict. Needs --report.</source>
        <translation>Das angeschlossene Drosselklappen-Steuergerät ohne Fenster prüfen: jede Prüfung und das Ergebnis ausgeben. Braucht --report.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>With --throttle-test: write the report to FILE (PDF); the samples go beside it as CSV.</source>
        <translation>Mit --throttle-test: den Bericht nach FILE schreiben (PDF); die Messwerte kommen als CSV daneben.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>With --throttle-test: the test&apos;s limits from FILE instead of the defaults.</source>
        <translation>Mit --throttle-test: die Grenzwerte des Tests aus FILE statt der Vorgaben.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>With --throttle-test: test at once on every port where a cable answers, each module with its own report.</source>
        <translation>Mit --throttle-test: gleichzeitig an jedem Port prüfen, an dem ein Kabel antwortet, jedes Steuergerät mit eigenem Bericht.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>With --throttle-test: after each module wait for the next to be plugged in and test it too, until Ctrl+C; then print a summary.</source>
        <translation>Mit --throttle-test: nach jedem Steuergerät warten, bis das nächste angeschlossen ist, und es ebenfalls prüfen, bis Strg+C; dann eine Zusammenfassung ausgeben.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>With --throttle-test: write the results to FILE as JSON (docs/throttle-results.md); - for standard output.</source>
        <translation>Mit --throttle-test: die Ergebnisse als JSON nach FILE schreiben (docs/throttle-results.md); - für die Standardausgabe.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Keep the module history in the shared PostgreSQL store at URL (postgresql://user@host/db) as well; records wait on this workstation while it cannot be reached. The password comes from ~/.pgpass.</source>
        <translation>Die Steuergeräte-Historie zusätzlich im gemeinsamen PostgreSQL-Speicher unter URL (postgresql://user@host/db) führen; solange er nicht erreichbar ist, warten die Einträge auf diesem Arbeitsplatz. Das Passwort kommt aus ~/.pgpass.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>--history needs a postgresql:// address</source>
        <translation>--history braucht eine postgresql://-Adresse</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--history takes no password: put it in ~/.pgpass</source>
        <translation>--history nimmt kein Passwort: es gehört in ~/.pgpass</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>--demo brings its own cable and takes no --port</source>
        <translation>--demo bringt ein eigenes Kabel mit und nimmt kein --port</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--throttle-test runs on a real cable and takes no --demo</source>
        <translation>--throttle-test läuft an einem echten Kabel und nimmt kein --demo</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--throttle-test needs --report FILE</source>
        <translation>--throttle-test braucht --report FILE</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--report and --limits go with --throttle-test</source>
        <translation>--report und --limits gehören zu --throttle-test</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--all-ports, --repeat and --json go with --throttle-test</source>
        <translation>--all-ports, --repeat und --json gehören zu --throttle-test</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--all-ports takes no --port</source>
        <translation>--all-ports nimmt kein --port</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The window was closed. With --throttle-test: PASS, every check passed.</source>
        <translation>Das Fenster wurde geschlossen. Mit --throttle-test: PASS, jede Prüfung bestanden.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The demo&apos;s cable could not start. With --throttle-test: FAIL, at least one check failed.</source>
        <translation>Das Kabel der Demo konnte nicht starten. Mit --throttle-test: FAIL, mindestens eine Prüfung nicht bestanden.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The command line or the limits file is wrong. With --throttle-test also: NOT TESTED, the run was refused or cut short (supply, unplug, lost ETM).</source>
        <translation>Die Befehlszeile oder die Grenzwertdatei ist fehlerhaft. Mit --throttle-test außerdem: NOT TESTED, der Lauf wurde abgelehnt oder abgebrochen (Versorgung, Kabel abgezogen, Steuergerät verloren).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>With --throttle-test: no cable or no identified ETM within 10 s; with several cables or --repeat, no module tested at all. Else several modules exit with the worst: 4, then 1, then 2, then 0.</source>
        <translation>Mit --throttle-test: kein Kabel oder kein erkanntes Steuergerät innerhalb von 10 s; bei mehreren Kabeln oder --repeat überhaupt kein Steuergerät geprüft. Sonst gilt bei mehreren Steuergeräten der schlechteste Wert: 4, dann 1, dann 2, dann 0.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>With --throttle-test: the report could not be written. A missing or unwritable folder is found before the test, and nothing is driven.</source>
        <translation>Mit --throttle-test: der Bericht konnte nicht geschrieben werden. Ein fehlender oder nicht beschreibbarer Ordner wird vor dem Test erkannt, und nichts wird angesteuert.</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Show the version and exit.</source>
        <translation>Die Version anzeigen und beenden.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Usage:</source>
        <translation>Aufruf:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  or:</source>
        <translation>  oder:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Exit status:</source>
        <translation>Exit-Status:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.
</source>
        <translation>%1: %2
&apos;%1 --help&apos; zeigt weitere Informationen.
</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>FirmwareTransfer</name>
    <message>
        <location filename="../update/firmwaretransfer.cpp" line="+16"/>
        <source>Update error ! (0x02)</source>
        <translation>Update-Fehler! (0x02)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Update error ! (0x03)</source>
        <translation>Update-Fehler! (0x03)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Update Successful !</source>
        <translation>Update erfolgreich!</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the update file was closed</source>
        <translation>die Update-Datei wurde geschlossen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the update file changed</source>
        <translation>die Update-Datei hat sich geändert</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the update file could not be read</source>
        <translation>die Update-Datei konnte nicht gelesen werden</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the connection to the cable was lost</source>
        <translation>die Verbindung zum Kabel wurde unterbrochen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The firmware update did not finish:
%1.
Run the update again.</source>
        <translation>Das Firmware-Update wurde nicht abgeschlossen:
%1.
Bitte das Update erneut ausführen.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <location filename="../app/main.cpp" line="+113"/>
        <source>Valvora demo</source>
        <translation>Valvora-Demo</translation>
    </message>
    <message>
        <location line="+20"/>
        <source> — Demo with a virtual cable</source>
        <translation> — Demo mit virtuellem Kabel</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../forms/mainwindow.ui" line="+35"/>
        <source>Valvora ETM Service</source>
        <translation>Valvora ETM-Service</translation>
    </message>
    <message>
        <location line="+93"/>
        <location line="+1037"/>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <location line="-1004"/>
        <source>Hardware part number</source>
        <translation>Hardware-Teilenummer</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Diagnostic software number</source>
        <translation>Diagnose-Softwarenummer</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Software part number 1 + start addr.</source>
        <translation>Software-Teilenr. 1 + Startadr.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Software part number 2 + start addr.</source>
        <translation>Software-Teilenr. 2 + Startadr.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Status</source>
        <extracomment>Tab: the module&apos;s fault flags</extracomment>
        <translation>Status</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Position Sensor 1 fault</source>
        <translation>Fehler Positionssensor 1</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Position Sensor 2 fault</source>
        <translation>Fehler Positionssensor 2</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>TPS1 or TPS2 fault</source>
        <translation>Fehler TPS1 oder TPS2</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>ETM Spring Fault</source>
        <translation>Fehler Rückstellfeder</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>High Friction Fault</source>
        <translation>Fehler Reibung zu hoch</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Actuator current fault</source>
        <translation>Fehler Stellmotorstrom</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Actuator open circuit</source>
        <translation>Stellmotor unterbrochen</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>PWM Control from ECM</source>
        <translation>PWM-Ansteuerung vom ECM</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>ETM &lt;-&gt; ECM CAN comm.</source>
        <translation>CAN-Komm. ETM &lt;-&gt; ECM</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>CAN Bus fault</source>
        <translation>Fehler CAN-Bus</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Live Data</source>
        <translation>Live-Daten</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Position Sensor 1</source>
        <translation>Positionssensor 1</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Position Sensor 2</source>
        <translation>Positionssensor 2</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>TPS1 &amp; TPS2 difference</source>
        <translation>Differenz TPS1 &amp; TPS2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>APP Sensor</source>
        <translation>Fahrpedalsensor (APP)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Actual angle</source>
        <translation>Istwinkel</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Target angle</source>
        <translation>Sollwinkel</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Analog input</source>
        <translation>Analogeingang</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Supply voltage</source>
        <translation>Versorgungsspannung</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Actuator current</source>
        <translation>Stellmotorstrom</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>ETM CONTROL</source>
        <extracomment>Tab: driving the throttle plate by hand</extracomment>
        <translation>ETM-STEUERUNG</translation>
    </message>
    <message>
        <location line="+97"/>
        <source>OFF</source>
        <extracomment>Button: switches the throttle drive off</extracomment>
        <translation>AUS</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Fine Step</source>
        <extracomment>Slider step for driving the throttle plate</extracomment>
        <translation>Feinschritt</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Coarse Step</source>
        <extracomment>Slider step for driving the throttle plate</extracomment>
        <translation>Grobschritt</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Programming</source>
        <translation>Programmierung</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Select file</source>
        <extracomment>Label above the arrows that choose an image file on the SD card</extracomment>
        <translation>Datei wählen</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>File 0 of 0</source>
        <translation>Datei 0 von 0</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>READ Flash</source>
        <extracomment>Button: reads the module&apos;s flash memory into a new image file on the cable&apos;s SD card</extracomment>
        <translation>Flash lesen</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>WRITE Flash</source>
        <extracomment>Button: writes the selected image file from the SD card into the module&apos;s flash memory</extracomment>
        <translation>Schreiben</translation>
    </message>
    <message>
        <location line="+110"/>
        <source>ETM cable not connected</source>
        <translation>ETM-Kabel nicht verbunden</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Battery voltage: xx Volts</source>
        <extracomment>Placeholder before the first reading; the program replaces it</extracomment>
        <translation>Batteriespannung: xx Volt</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>ETM not connected</source>
        <translation>ETM nicht verbunden</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Update</source>
        <extracomment>Button: updates the interface cable&apos;s firmware</extracomment>
        <translation>Update</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <location filename="../diagnostics/commcycle.cpp" line="+145"/>
        <source>File %1 of %2</source>
        <translation>Datei %1 von %2</translation>
    </message>
    <message>
        <location line="+15"/>
        <location filename="../session/flashcoordinator.cpp" line="+567"/>
        <source>ETM Flash read successful</source>
        <translation>ETM-Flash erfolgreich gelesen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>File written in the last possition</source>
        <translation>Datei an letzter Position geschrieben</translation>
    </message>
    <message>
        <location filename="../diagnostics/replies.cpp" line="+67"/>
        <source>ETM cable not connected</source>
        <translation>ETM-Kabel nicht verbunden</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>OBD II cable connected</source>
        <translation>OBD-II-Kabel verbunden</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Battery voltage: %1 Volts</source>
        <translation>Batteriespannung: %L1 Volt</translation>
    </message>
    <message>
        <location filename="../diagnostics/replies.h" line="+20"/>
        <source>ETM6 cable connected</source>
        <translation>ETM6-Kabel verbunden</translation>
    </message>
    <message>
        <location filename="../diagnostics/statusbyte.cpp" line="+12"/>
        <source>ETM connected</source>
        <translation>ETM verbunden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ETM not connected</source>
        <translation>ETM nicht verbunden</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>ETM Boot mode</source>
        <translation>ETM im Boot-Modus</translation>
    </message>
    <message>
        <location filename="../diagnostics/statusbyte.h" line="+23"/>
        <source>READ Flash</source>
        <translation>Flash lesen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CANCEL</source>
        <translation>ABBRUCH</translation>
    </message>
    <message>
        <location filename="../diagnostics/statusview.cpp" line="+31"/>
        <source>FAULT</source>
        <translation>FEHLER</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+13"/>
        <location line="+6"/>
        <source>NO</source>
        <translation>NEIN</translation>
    </message>
    <message>
        <location line="-9"/>
        <location line="+12"/>
        <source>YES</source>
        <translation>JA</translation>
    </message>
    <message>
        <location filename="../link/discovery.cpp" line="+11"/>
        <source>Device not connected !</source>
        <translation>Gerät nicht verbunden!</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Device connected ! Serial no.: %1</source>
        <translation>Gerät verbunden! Seriennr.: %1</translation>
    </message>
    <message>
        <location filename="../programming/flashjob.cpp" line="+11"/>
        <source>The ETM does not answer: if nothing follows, the job is ended after 20 s.</source>
        <translation>Das Steuergerät antwortet nicht: folgt nichts mehr, endet der Auftrag nach 20 s.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The ETM holds an incomplete image and must be written before it can run.</source>
        <translation>Das Steuergerät enthält ein unvollständiges Image und muss beschrieben werden, bevor es laufen kann.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The ETM is in programming mode: the write started here did not finish, and the ETM holds an incomplete image.

OK writes the image that write was writing, %1:
%2

The image could not be checked against the ETM&apos;s hardware: in programming mode the ETM cannot identify itself.

Cancel leaves programming mode without writing. Nothing is sent to the ETM before you answer.</source>
        <translation>Das Steuergerät ist im Programmiermodus: das hier begonnene Schreiben wurde nicht beendet, und das Steuergerät enthält ein unvollständiges Image.

OK schreibt das Image, das dabei geschrieben wurde, %1:
%2

Das Image konnte nicht mit der Hardware des Steuergeräts abgeglichen werden: im Programmiermodus kann sich das Steuergerät nicht identifizieren.

Abbrechen verlässt den Programmiermodus, ohne zu schreiben. Bevor Sie antworten, wird nichts an das Steuergerät gesendet.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The ETM is in programming mode: an earlier write did not finish, and the ETM holds an incomplete image.

Valvora cannot know which image was being written: it was not started in this run of the program. OK writes the image selected now, %1; write it only if it is the right image for this ETM:
%2

The image could not be checked against the ETM&apos;s hardware: in programming mode the ETM cannot identify itself.

Cancel leaves programming mode without writing. Nothing is sent to the ETM before you answer.</source>
        <translation>Das Steuergerät ist im Programmiermodus: ein früheres Schreiben wurde nicht beendet, und das Steuergerät enthält ein unvollständiges Image.

Valvora kann nicht wissen, welches Image geschrieben wurde: das Schreiben wurde nicht in diesem Programmlauf begonnen. OK schreibt das jetzt gewählte Image, %1; schreiben Sie es nur, wenn es das richtige Image für dieses Steuergerät ist:
%2

Das Image konnte nicht mit der Hardware des Steuergeräts abgeglichen werden: im Programmiermodus kann sich das Steuergerät nicht identifizieren.

Abbrechen verlässt den Programmiermodus, ohne zu schreiben. Bevor Sie antworten, wird nichts an das Steuergerät gesendet.</translation>
    </message>
    <message>
        <location line="+149"/>
        <source>Flash read failed: no progress for 20 s. Read again.</source>
        <translation>Flash lesen fehlgeschlagen: 20 s kein Fortschritt. Bitte erneut lesen.</translation>
    </message>
    <message>
        <location filename="../programming/flashrules.cpp" line="+28"/>
        <source>The selected image was read from an ETM of hardware part number %1, but this ETM is hardware part number %2.

Software made for other hardware can leave the ETM unable to start, or make it drive the throttle plate wrongly; the module may then have to be replaced.

OK writes this image all the same. Cancel writes nothing.</source>
        <translation>Das gewählte Image wurde von einem Steuergerät mit der Hardware-Teilenummer %1 gelesen, dieses Steuergerät hat aber die Hardware-Teilenummer %2.

Software für andere Hardware kann das Steuergerät am Starten hindern oder die Drosselklappe falsch ansteuern lassen; das Modul muss dann eventuell ersetzt werden.

OK schreibt dieses Image trotzdem. Abbrechen schreibt nichts.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Hardware: %1
Diagnostic software: %2
Software 1: %3
Software 2: %4</source>
        <translation>Hardware: %1
Diagnose-Software: %2
Software 1: %3
Software 2: %4</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Write verified: the ETM reports the image&apos;s software (SW1 %1, SW2 %2).</source>
        <translation>Schreiben verifiziert: das Steuergerät meldet die Software des Images (SW1 %1, SW2 %2).</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The write has ended, but the ETM does not report the image&apos;s software.

The ETM reports:
%1

The image holds:
%2

Write the image again. If this persists, the SD card or the image file may be damaged.</source>
        <translation>Das Schreiben ist beendet, aber das Steuergerät meldet nicht die Software des Images.

Das Steuergerät meldet:
%1

Das Image enthält:
%2

Das Image erneut schreiben. Bleibt der Fehler, ist vielleicht die SD-Karte oder die Image-Datei beschädigt.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The write could not be verified: the ETM did not answer in normal mode within 20 s of the write&apos;s end.</source>
        <translation>Schreiben nicht verifiziert: das Steuergerät hat innerhalb von 20 s nach dem Schreiben nicht im Normalbetrieb geantwortet.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The write could not be verified: not all of the image&apos;s records were read.</source>
        <translation>Schreiben nicht verifiziert: nicht alle Datensätze des Images wurden gelesen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The information of this image file could not be read.</source>
        <translation>Die Angaben dieser Image-Datei konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <location filename="../session/flashcoordinator.cpp" line="-471"/>
        <source>Flash read started.</source>
        <translation>Flash lesen gestartet.</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+9"/>
        <source>Flash reading canceled !</source>
        <translation>Flash lesen abgebrochen!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Nothing written: the backup read was canceled.</source>
        <translation>Nichts geschrieben: das Lesen der Sicherung wurde abgebrochen.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The backup is still being made: the write follows it.</source>
        <translation>Die Sicherung läuft noch: das Schreiben folgt danach.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Writing an image made for other hardware, as confirmed: the image is for hardware %1, the ETM is %2.</source>
        <translation>Image für andere Hardware wird wie bestätigt geschrieben: das Image ist für Hardware %1, das Steuergerät ist %2.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Nothing written: the image is for hardware %1, the ETM is %2.</source>
        <translation>Nichts geschrieben: das Image ist für Hardware %1, das Steuergerät ist %2.</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Backup first: the ETM is read into a new image file before image file %1 is written.</source>
        <translation>Zuerst die Sicherung: das Steuergerät wird in eine neue Image-Datei gelesen, bevor Image-Datei %1 geschrieben wird.</translation>
    </message>
    <message>
        <location line="-164"/>
        <source>image file %1 of %2</source>
        <translation>Image-Datei %1 von %2</translation>
    </message>
    <message>
        <location line="+189"/>
        <source>Nothing written: the backup in %1 does not hold the ETM&apos;s identification. Read the ETM again before writing.</source>
        <translation>Nichts geschrieben: die Sicherung in %1 enthält nicht die Kennung des Steuergeräts. Vor dem Schreiben das Steuergerät erneut lesen.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Backup made: %1 holds the ETM&apos;s image (hardware %2, SW1 %3, SW2 %4).</source>
        <translation>Sicherung erstellt: %1 enthält das Image des Steuergeräts (Hardware %2, SW1 %3, SW2 %4).</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Nothing written: image file %1 no longer holds the image chosen. Choose the image again.</source>
        <translation>Nichts geschrieben: Image-Datei %1 enthält nicht mehr das gewählte Image. Das Image erneut wählen.</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Nothing written: the backup read ended, but no new image file is on the SD card.</source>
        <translation>Nichts geschrieben: das Lesen der Sicherung ist beendet, aber auf der SD-Karte ist keine neue Image-Datei.</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>Nothing written: the cable was disconnected before the backup was checked.</source>
        <translation>Nichts geschrieben: das Kabel wurde getrennt, bevor die Sicherung geprüft war.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Nothing written: the information of image file %1 could not be read to check the backup.</source>
        <translation>Nichts geschrieben: die Angaben der Image-Datei %1 konnten zur Prüfung der Sicherung nicht gelesen werden.</translation>
    </message>
    <message>
        <location line="+74"/>
        <location line="+2"/>
        <source>Flash write successful !</source>
        <translation>Flash erfolgreich geschrieben!</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>The ETM does not report the image&apos;s software after the write.</source>
        <translation>Das Steuergerät meldet nach dem Schreiben nicht die Software des Images.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Nothing written: without a backup of the ETM, image file %1 was not written.</source>
        <translation>Nichts geschrieben: ohne Sicherung des Steuergeräts wurde Image-Datei %1 nicht geschrieben.</translation>
    </message>
    <message>
        <location filename="../link/lowlatency.cpp" line="+31"/>
        <source>about %1 s</source>
        <translation>etwa %L1 s</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>about a minute</source>
        <translation>etwa eine Minute</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 minutes</source>
        <translation>etwa %L1 Minuten</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1: the USB-serial adapter&apos;s latency timer is %2 ms, so replies may wait up to %2 ms: the firmware update will take %3. A udev rule that sets the adapter&apos;s latency_timer to 1 mends it (see the README).</source>
        <translation>%1: Der Latenz-Timer des USB-Seriell-Adapters steht auf %2 ms, Antworten können also bis zu %2 ms warten: Das Firmware-Update dauert %3. Eine udev-Regel, die den latency_timer des Adapters auf 1 setzt, behebt das (siehe README).</translation>
    </message>
    <message>
        <location filename="../link/portdiagnosis.cpp" line="+29"/>
        <source>%1: no permission to open it. Your user must be in the dialout group: run  sudo usermod -aG dialout &quot;$USER&quot;  and then log out and in again.</source>
        <translation>%1: keine Berechtigung zum Öffnen. Ihr Benutzer muss in der Gruppe dialout sein: Führen Sie  sudo usermod -aG dialout &quot;$USER&quot;  aus und melden Sie sich dann ab und wieder an.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1: no permission to open it. The device belongs to the group &quot;%2&quot;: your user must be a member of it (then log out and in again), or ask whoever set up the device.</source>
        <translation>%1: keine Berechtigung zum Öffnen. Das Gerät gehört der Gruppe „%2“: Ihr Benutzer muss Mitglied sein (danach ab- und wieder anmelden), oder fragen Sie, wer das Gerät eingerichtet hat.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: no permission to open it.</source>
        <translation>%1: keine Berechtigung zum Öffnen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 is in use by another program: %2. Close that program and the cable is found again.</source>
        <translation>%1 wird von einem anderen Programm verwendet: %2. Schließen Sie dieses Programm, dann wird das Kabel wieder gefunden.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 is in use by another program. Close that program and the cable is found again.</source>
        <translation>%1 wird von einem anderen Programm verwendet. Schließen Sie dieses Programm, dann wird das Kabel wieder gefunden.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 went away while it was being opened: check the cable&apos;s plug.</source>
        <translation>%1 ist beim Öffnen verschwunden: Prüfen Sie den Stecker des Kabels.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 could not be opened.</source>
        <translation>%1 konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 could not be opened: %2</source>
        <translation>%1 konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <location filename="../programming/supplyguard.cpp" line="+25"/>
        <source>No battery voltage has been read yet.

A flash write needs a steady supply of 12 to 14.5 V: a write that loses power half-way leaves an ETM that does not start.

Connect a battery charger or a bench supply, check the cable&apos;s supply connection, and try again.</source>
        <translation>Es wurde noch keine Batteriespannung gelesen.

Flash schreiben braucht eine stabile Versorgung von 12 bis 14,5 V: ein Schreibvorgang, der mittendrin die Spannung verliert, hinterlässt ein Steuergerät, das nicht startet.

Ein Batterieladegerät oder ein Labornetzteil anschließen, den Versorgungsanschluss des Kabels prüfen und erneut versuchen.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The battery voltage reads %1 V.

A flash write needs a steady supply of 12 to 14.5 V: a write that loses power half-way leaves an ETM that does not start.

Connect a battery charger or a bench supply, check the cable&apos;s supply connection, and try again.</source>
        <translation>Die Batteriespannung beträgt %L1 V.

Flash schreiben braucht eine stabile Versorgung von 12 bis 14,5 V: ein Schreibvorgang, der mittendrin die Spannung verliert, hinterlässt ein Steuergerät, das nicht startet.

Ein Batterieladegerät oder ein Labornetzteil anschließen, den Versorgungsanschluss des Kabels prüfen und erneut versuchen.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The battery voltage is low: %1 V.

A flash write needs a steady supply of 12 to 14.5 V. If the voltage drops further during the write, the ETM may be left unable to start.

Connect a battery charger or a bench supply if you can. Write anyway?</source>
        <translation>Die Batteriespannung ist niedrig: %L1 V.

Flash schreiben braucht eine stabile Versorgung von 12 bis 14,5 V. Sinkt die Spannung während des Schreibens weiter, kann das Steuergerät danach nicht mehr starten.

Wenn möglich ein Batterieladegerät oder ein Labornetzteil anschließen. Trotzdem schreiben?</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>WARNING: the supply has dropped to %1 V during the write. Do not disconnect anything; connect a charger or bench supply now.</source>
        <translation>WARNUNG: die Versorgung ist während des Schreibens auf %L1 V gefallen. Nichts abklemmen; jetzt ein Ladegerät oder Labornetzteil anschließen.</translation>
    </message>
    <message>
        <location filename="../programming/flashprogramming.cpp" line="+31"/>
        <source>Device ID: %1</source>
        <translation>Geräte-ID: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Device ID: unknown</source>
        <translation>Geräte-ID: unbekannt</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Flash Chip ID.: %1</source>
        <translation>Flash-Chip-ID: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Manufacturer ST</source>
        <translation>Hersteller ST</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Manufacturer AMD</source>
        <translation>Hersteller AMD</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Bootloader ver.: %1</source>
        <translation>Bootloader-Version: %1</translation>
    </message>
    <message>
        <location filename="../programming/imagecompare.cpp" line="+18"/>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Diagnostic software</source>
        <translation>Diagnose-Software</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Software 1</source>
        <translation>Software 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Software 2</source>
        <translation>Software 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reading date</source>
        <translation>Lesedatum</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>diagnostic software</source>
        <translation>Diagnose-Software</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>software 1</source>
        <translation>Software 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>software 2</source>
        <translation>Software 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>reading date</source>
        <translation>Lesedatum</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1, %2</source>
        <extracomment>A list of names: the list so far, then the next name.</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Image file %1 compared with image file %2: their records are equal.</source>
        <translation>Image-Datei %1 verglichen mit Image-Datei %2: ihre Datensätze sind gleich.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Image file %1 compared with image file %2: they differ in %3.</source>
        <translation>Image-Datei %1 verglichen mit Image-Datei %2: sie unterscheiden sich in %3.</translation>
    </message>
</context>
<context>
    <name>ThrottleCheck</name>
    <message>
        <location filename="../throttletest/throttlechecks.cpp" line="+45"/>
        <source>%1 to %2 %3</source>
        <translation>%L1 bis %L2 %3</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Check the motor circuit (connector, wiring, motor): no current flows and the plate does not move</source>
        <translation>Motorstromkreis prüfen (Stecker, Kabelbaum, Motor): es fließt kein Strom und die Klappe bewegt sich nicht</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Replace the throttle body: the plate is jammed; it does not move although %1 A flows</source>
        <translation>Drosselklappe ersetzen: die Klappe klemmt; sie bewegt sich nicht, obwohl %L1 A fließen</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>a gap in sampling: between %1 and %2 ms</source>
        <translation>eine Lücke in der Abtastung: zwischen %L1 und %L2 ms</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>the plate jumped %1 deg at once at %2 deg: no time to measure</source>
        <translation>die Klappe sprang bei %L2 deg auf einmal um %L1 deg: keine Zeit messbar</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 ms is faster than a plate moves</source>
        <translation>%L1 ms ist schneller, als sich eine Klappe bewegt</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>step %1 (%2 to %3 %)</source>
        <translation>Schritt %1 (%L2 auf %L3 %)</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>PASS</source>
        <translation>i.O.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>FAIL</source>
        <translation>n.i.O.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>NOT TESTED</source>
        <translation>Nicht geprüft</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Supply</source>
        <translation>Versorgung</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+19"/>
        <location line="+474"/>
        <source>no reading</source>
        <translation>kein Messwert</translation>
    </message>
    <message>
        <location line="-485"/>
        <source>Not a fault of the module: bring the supply within %1 and test again</source>
        <translation>Kein Fehler des Moduls: Versorgung auf %1 bringen und erneut prüfen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Signal range</source>
        <translation>Signalbereich</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>TPS1 %1, TPS2 %2</source>
        <translation>TPS1 %1, TPS2 %2</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Check the sensor wiring (supply, ground, signal), then replace the throttle body: TPS1 and TPS2 read outside %1</source>
        <translation>Sensorverkabelung prüfen (Versorgung, Masse, Signal), dann die Drosselklappe ersetzen: TPS1 und TPS2 liegen außerhalb %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Check the sensor wiring (supply, ground, signal), then replace the throttle body: %1 reads outside %2</source>
        <translation>Sensorverkabelung prüfen (Versorgung, Masse, Signal), dann die Drosselklappe ersetzen: %1 liegt außerhalb %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Sensor agreement</source>
        <translation>Sensorvergleich</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>apart by up to %1 % of travel</source>
        <translation>Abweichung bis %L1 % des Stellwegs</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+164"/>
        <location line="+54"/>
        <source>no sweep</source>
        <translation>kein Durchlauf</translation>
    </message>
    <message>
        <location line="-194"/>
        <source>%1 deg apart (%2 %), at most %3 mV apart in the sweep</source>
        <translation>%L1 deg Abweichung (%L2 %), höchstens %L3 mV Abweichung im Durchlauf</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1: shorted together (within %2 mV)</source>
        <translation>%1: untereinander kurzgeschlossen (innerhalb %L2 mV)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Check the sensor wiring for a short between the two signal lines, then replace the throttle body: TPS1 and TPS2 carry one signal</source>
        <translation>Sensorverkabelung auf Kurzschluss zwischen den beiden Signalleitungen prüfen, dann die Drosselklappe ersetzen: TPS1 und TPS2 führen ein Signal</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Replace the throttle body: TPS1 and TPS2 disagree by %1 deg; the readings do not tell which sensor is at fault</source>
        <translation>Drosselklappe ersetzen: TPS1 und TPS2 weichen um %L1 deg ab; die Messwerte zeigen nicht, welcher Sensor defekt ist</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Replace the throttle body: %1 reads %2 mV off its curve at rest, %3 follows it</source>
        <translation>Drosselklappe ersetzen: %1 liegt in Ruhestellung %L2 mV neben seiner Kennlinie, %3 folgt ihr</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 at TPS1 %2 deg</source>
        <translation>%1 bei TPS1 %L2 deg</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Smooth sweep</source>
        <translation>Gleichmäßiger Lauf</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>jump up to %1 deg, reversal up to %2 deg</source>
        <translation>Sprung bis %L1 deg, Rücklauf bis %L2 deg</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 jumps %2 deg at %3 deg (%4 mV), sweeping up</source>
        <translation>%1 springt %L2 deg bei %L3 deg (%L4 mV), beim Öffnen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 jumps %2 deg at %3 deg (%4 mV), sweeping down</source>
        <translation>%1 springt %L2 deg bei %L3 deg (%L4 mV), beim Schließen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 goes back %2 deg at %3 deg (%4 mV), sweeping up</source>
        <translation>%1 läuft %L2 deg zurück bei %L3 deg (%L4 mV), beim Öffnen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 goes back %2 deg at %3 deg (%4 mV), sweeping down</source>
        <translation>%1 läuft %L2 deg zurück bei %L3 deg (%L4 mV), beim Schließen</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>%1 % of the sweep up</source>
        <translation>%L1 % des Durchlaufs beim Öffnen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 % of the sweep down</source>
        <translation>%L1 % des Durchlaufs beim Schließen</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>%1; %2 with it</source>
        <translation>%1; %2 mit ihm</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Replace the throttle body: the plate sticks at %1 deg; both sensors jump together</source>
        <translation>Drosselklappe ersetzen: die Klappe hakt bei %L1 deg; beide Sensoren springen gemeinsam</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Replace the throttle body: both sensor tracks are worn (TPS1 at %1 deg, TPS2 at %2 deg)</source>
        <translation>Drosselklappe ersetzen: beide Sensorbahnen sind verschlissen (TPS1 bei %L1 deg, TPS2 bei %L2 deg)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Replace the throttle body: %1&apos;s track is worn at %2 deg (a dead spot); %3 runs smoothly there</source>
        <translation>Drosselklappe ersetzen: die Bahn von %1 ist bei %L2 deg verschlissen (eine Totstelle); %3 läuft dort gleichmäßig</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>samples too far apart: only %1 sampled without gaps (at least %2 % needed, samples at most %3 ms apart)</source>
        <translation>Messpunkte zu weit auseinander: nur %1 ohne Lücken abgetastet (mindestens %L2 % nötig, Messpunkte höchstens %L3 ms auseinander)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>largest jump %1 deg, largest reversal %2 deg</source>
        <translation>größter Sprung %L1 deg, größter Rücklauf %L2 deg</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1, gaps in sampling not judged for jumps: %2</source>
        <translation>%1, Lücken in der Abtastung nicht auf Sprünge bewertet: %L2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Travel</source>
        <translation>Stellweg</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>at least %1 deg</source>
        <translation>mindestens %L1 deg</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>sweep not finished</source>
        <translation>Durchlauf nicht beendet</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 deg</source>
        <translation>%L1 deg</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Replace the throttle body: the plate opens only %1 deg (a stop, dirt or a weak motor)</source>
        <translation>Drosselklappe ersetzen: die Klappe öffnet nur %L1 deg (ein Anschlag, Schmutz oder ein schwacher Motor)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Rest position</source>
        <translation>Ruhestellung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1, wandering up to %2 deg</source>
        <translation>%1, Drift bis %L2 deg</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>no rest phase</source>
        <translation>keine Ruhephase</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 deg, wandering %2 deg</source>
        <translation>%L1 deg, Drift %L2 deg</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Replace the throttle body: the plate does not hold still with the drive off (wandering %1 deg)</source>
        <translation>Drosselklappe ersetzen: die Klappe steht bei abgeschaltetem Antrieb nicht still (Drift %L1 deg)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Clean or replace the throttle body: the plate rests at %1 deg (dirt, a bent plate or its stop)</source>
        <translation>Drosselklappe reinigen oder ersetzen: die Klappe ruht bei %L1 deg (Schmutz, eine verbogene Klappe oder ihr Anschlag)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Response</source>
        <translation>Ansprechzeit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>90 % within %1 ms</source>
        <translation>90 % innerhalb %L1 ms</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>no step</source>
        <translation>kein Schritt</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1: the plate did not move</source>
        <translation>%1: die Klappe hat sich nicht bewegt</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: 90 % never reached</source>
        <translation>%1: 90 % nie erreicht</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Replace the throttle body: the plate does not settle where the drive holds it</source>
        <translation>Drosselklappe ersetzen: die Klappe kommt nicht dort zur Ruhe, wo der Antrieb sie hält</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+16"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>%1: %2 ms</source>
        <translation>%1: %L2 ms</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Replace the throttle body: the return spring is weak; the plate closes slowly (%1 ms) but opens in %2 ms</source>
        <translation>Drosselklappe ersetzen: die Rückstellfeder ist schwach; die Klappe schließt langsam (%L1 ms), öffnet aber in %L2 ms</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Replace the throttle body: the plate opens slowly (%1 ms) with a normal drive (a weak motor or a binding plate)</source>
        <translation>Drosselklappe ersetzen: die Klappe öffnet langsam (%L1 ms) bei normalem Antrieb (ein schwacher Motor oder eine schwergängige Klappe)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Replace the throttle body: the plate is slow both ways; the readings do not tell the motor from the mechanism</source>
        <translation>Drosselklappe ersetzen: die Klappe ist in beide Richtungen langsam; die Messwerte unterscheiden Motor und Mechanik nicht</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>slowest %1 ms</source>
        <translation>langsamster %L1 ms</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Spring return</source>
        <translation>Federrückstellung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>within %1 % of travel from rest in %2 ms</source>
        <translation>innerhalb %L1 % des Stellwegs von der Ruhestellung in %L2 ms</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>no rest, sweep or return</source>
        <translation>keine Ruhe, kein Durchlauf oder keine Rückstellung</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>the plate was not away from rest</source>
        <translation>die Klappe war nicht aus der Ruhestellung heraus</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Replace the throttle body: the plate comes back slowly (%1 ms): a weak spring or a binding plate</source>
        <translation>Drosselklappe ersetzen: die Klappe kommt langsam zurück (%L1 ms): eine schwache Feder oder eine schwergängige Klappe</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Replace the throttle body: the return spring is weak; the plate opens in %1 ms but takes %2 ms to come back</source>
        <translation>Drosselklappe ersetzen: die Rückstellfeder ist schwach; die Klappe öffnet in %L1 ms, braucht aber %L2 ms zurück</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1 ms</source>
        <translation>%L1 ms</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>not back after %1 ms (%2 deg from rest)</source>
        <translation>nach %L1 ms nicht zurück (%L2 deg von der Ruhestellung)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Replace the throttle body: the return spring is weak; the plate opens in %1 ms but is %2 deg from rest after %3 ms</source>
        <translation>Drosselklappe ersetzen: die Rückstellfeder ist schwach; die Klappe öffnet in %L1 ms, steht aber nach %L3 ms noch %L2 deg von der Ruhestellung</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Replace the throttle body: the plate does not come back to rest (%1 deg away after %2 ms): the spring or a binding plate</source>
        <translation>Drosselklappe ersetzen: die Klappe kehrt nicht in die Ruhestellung zurück (%L1 deg entfernt nach %L2 ms): die Feder oder eine schwergängige Klappe</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Actuator current</source>
        <translation>Stellmotorstrom</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>below %1 A; below %2 A for %3 ms; %4 A or more at %5 %</source>
        <translation>unter %L1 A; unter %L2 A für %L3 ms; %L4 A oder mehr bei %L5 %</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>peak %1 A</source>
        <translation>Spitze %L1 A</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1, %2 A or more for %3 ms</source>
        <translation>%1, %L2 A oder mehr für %L3 ms</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1, at least %2 A when driven</source>
        <translation>%1, mindestens %L2 A bei Ansteuerung</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: open motor circuit</source>
        <translation>%1: Motorstromkreis unterbrochen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Check the motor circuit (connector, wiring, motor): %1 A at %2 % duty, the circuit is open</source>
        <translation>Motorstromkreis prüfen (Stecker, Kabelbaum, Motor): %L1 A bei %L2 % Tastverhältnis, der Stromkreis ist unterbrochen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Replace the throttle body: the motor draws %1 A (a shorted winding, or a plate that binds)</source>
        <translation>Drosselklappe ersetzen: der Motor zieht %L1 A (eine kurzgeschlossene Wicklung oder eine schwergängige Klappe)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1; never driven at the duty</source>
        <translation>%1; nie mit dem Tastverhältnis angesteuert</translation>
    </message>
</context>
<context>
    <name>ThrottleLimits</name>
    <message>
        <location filename="../throttletest/throttlelimits.cpp" line="+48"/>
        <source>Supply, lowest</source>
        <translation>Versorgung, mindestens</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Supply, highest</source>
        <translation>Versorgung, höchstens</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sensor signal, lowest</source>
        <translation>Sensorsignal, mindestens</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sensor signal, highest</source>
        <translation>Sensorsignal, höchstens</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sensors apart, at most</source>
        <translation>Abweichung der Sensoren, höchstens</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sensors shorted when within</source>
        <translation>Sensoren kurzgeschlossen, wenn innerhalb</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Jump in the sweep, at most</source>
        <translation>Sprung im Durchlauf, höchstens</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Going back in the sweep, at most</source>
        <translation>Rücklauf im Durchlauf, höchstens</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Travel, at least</source>
        <translation>Stellweg, mindestens</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rest angle, lowest</source>
        <translation>Ruhewinkel, mindestens</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rest angle, highest</source>
        <translation>Ruhewinkel, höchstens</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Wandering at rest, at most</source>
        <translation>Drift in Ruhestellung, höchstens</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Response to 90 %, at most</source>
        <translation>Ansprechzeit bis 90 %, höchstens</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Back at rest within</source>
        <translation>Zurück in Ruhestellung innerhalb</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Spring return, at most</source>
        <translation>Federrückstellung, höchstens</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Current, peak below</source>
        <translation>Strom, Spitze unter</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Current held, below</source>
        <translation>Dauerstrom, unter</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Current held, for</source>
        <translation>Dauerstrom, für</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open circuit below</source>
        <translation>Unterbrechung unter</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open circuit judged from duty</source>
        <translation>Unterbrechung beurteilt ab Tastverhältnis</translation>
    </message>
</context>
<context>
    <name>ThrottlePhase</name>
    <message>
        <location filename="../throttletest/throttleprocedure.cpp" line="+36"/>
        <source>Rest</source>
        <extracomment>Phase of the throttle test: the plate held at rest</extracomment>
        <translation>Ruhe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sweep up</source>
        <translation>Durchlauf auf</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sweep down</source>
        <translation>Durchlauf ab</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Steps</source>
        <translation>Sprünge</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Return</source>
        <extracomment>Phase of the throttle test: the spring brings the plate back</extracomment>
        <translation>Rückstellung</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>ThrottlePlots</name>
    <message>
        <location filename="../throttletest/throttleplots.cpp" line="+71"/>
        <source>Angle against duty</source>
        <translation>Winkel über Tastverhältnis</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+29"/>
        <source>duty [%]</source>
        <translation>Tastverhältnis [%]</translation>
    </message>
    <message>
        <location line="-28"/>
        <location line="+31"/>
        <source>angle [deg]</source>
        <translation>Winkel [deg]</translation>
    </message>
    <message>
        <location line="-30"/>
        <location line="+16"/>
        <source>up</source>
        <translation>auf</translation>
    </message>
    <message>
        <location line="-13"/>
        <location line="+15"/>
        <source>down</source>
        <translation>ab</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>TPS1 against TPS2</source>
        <translation>TPS1 über TPS2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>TPS1 [deg]</source>
        <translation>TPS1 [deg]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>TPS2 [deg]</source>
        <translation>TPS2 [deg]</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Steps</source>
        <translation>Sprünge</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>time [s]</source>
        <translation>Zeit [s]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>deg, %</source>
        <translation>deg, %</translation>
    </message>
</context>
<context>
    <name>ThrottleReport</name>
    <message>
        <location filename="../throttletest/throttlereport.cpp" line="+115"/>
        <source>Throttle test report</source>
        <translation>Prüfbericht Drosselklappe</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+80"/>
        <source>ETM serial</source>
        <translation>ETM-Seriennummer</translation>
    </message>
    <message>
        <location line="-66"/>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Ended early: %1</source>
        <translation>Vorzeitig beendet: %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Job number</source>
        <translation>Auftragsnummer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Customer</source>
        <translation>Kunde</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vehicle (VIN)</source>
        <translation>Fahrzeug (VIN)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Technician</source>
        <translation>Techniker</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ETM</source>
        <translation>ETM</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cable serial</source>
        <translation>Kabel-Seriennummer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Date and time</source>
        <translation>Datum und Uhrzeit</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Samples</source>
        <translation>Messwerte</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Checks</source>
        <translation>Prüfungen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Check</source>
        <translation>Prüfung</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Measured</source>
        <translation>Gemessen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Limit</source>
        <translation>Grenzwert</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Limits used</source>
        <translation>Verwendete Grenzwerte</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Technician: signature</source>
        <translation>Techniker: Unterschrift</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <location line="+81"/>
        <location line="+5"/>
        <source>cannot draw the report</source>
        <translation>Bericht kann nicht erstellt werden</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <location filename="../forms/updatedialog.ui" line="+32"/>
        <source>Firmware Update</source>
        <translation>Firmware-Update</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>%p %</source>
        <translation>%p %</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Update Succesfull !</source>
        <translation>Update erfolgreich!</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Exit</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>UpdateFile</name>
    <message>
        <location filename="../update/updatefile.cpp" line="+18"/>
        <source>Unable to open file !!!</source>
        <translation>Datei kann nicht geöffnet werden!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Update error ! (0x01)</source>
        <translation>Update-Fehler! (0x01)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1
%2 bytes, %3</source>
        <translation>%1
%2 Byte, %3</translation>
    </message>
</context>
<context>
    <name>UpdateGuard</name>
    <message>
        <location filename="../update/updateguard.cpp" line="+13"/>
        <source>No interface cable is connected.
Connect the cable and wait until it is found, then update it.</source>
        <translation>Kein Schnittstellenkabel verbunden.
Das Kabel anschließen und warten, bis es erkannt ist, dann aktualisieren.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>A flash read or write is running.
Update the cable once it has finished: updating now would stop it half done.</source>
        <translation>Ein Flash-Lesen oder -Schreiben läuft.
Das Kabel erst danach aktualisieren: ein Update jetzt würde es mittendrin abbrechen.</translation>
    </message>
</context>
<context>
    <name>UpdateSession</name>
    <message>
        <location filename="../update/updatesession.cpp" line="+24"/>
        <source>Firmware Update</source>
        <translation>Firmware-Update</translation>
    </message>
</context>
<context>
    <name>history</name>
    <message>
        <location filename="../app/historywindow.cpp" line="+59"/>
        <source>module seen</source>
        <translation>Steuergerät erkannt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>flash read</source>
        <translation>Flash lesen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>flash write</source>
        <translation>Flash schreiben</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>cable firmware update</source>
        <translation>Kabel-Firmware-Update</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>throttle test</source>
        <translation>Drosselklappentest</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>recording</source>
        <translation>Aufzeichnung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>support log</source>
        <translation>Support-Protokoll</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>did not finish</source>
        <translation>nicht beendet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>done</source>
        <translation>erledigt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>failed</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>canceled</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <location filename="../history/jobrecord.cpp" line="+49"/>
        <source>PASS</source>
        <translation>i.O.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>FAIL</source>
        <translation>n.i.O.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>NOT TESTED</source>
        <translation>nicht geprüft</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Seen before: 1 job, last %1</source>
        <translation>Bereits bekannt: 1 Auftrag, zuletzt %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Seen before: %1 jobs, last %2</source>
        <translation>Bereits bekannt: %1 Aufträge, zuletzt %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>, throttle test %1</source>
        <translation>, Drosselklappentest %1</translation>
    </message>
</context>
<context>
    <name>valvora::AboutDialog</name>
    <message>
        <location filename="../about/aboutdialog.cpp" line="+25"/>
        <source>Save support log…</source>
        <translation>Support-Protokoll speichern…</translation>
    </message>
</context>
<context>
    <name>valvora::CapturePanel</name>
    <message>
        <location filename="../chart/capturepanel.cpp" line="+60"/>
        <source>Chart</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+89"/>
        <source>Record</source>
        <extracomment>Button: starts recording the live data into a CSV file</extracomment>
        <translation>Aufzeichnen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Stop recording</source>
        <translation>Aufzeichnung beenden</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Recording...</source>
        <translation>Aufzeichnung...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Saved as %1 in &lt;a href=&quot;%2&quot;&gt;%3&lt;/a&gt;</source>
        <translation>Gespeichert als %1 in &lt;a href=&quot;%2&quot;&gt;%3&lt;/a&gt;</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Not recording</source>
        <translation>Keine Aufzeichnung</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Recording</source>
        <translation>Aufzeichnung läuft</translation>
    </message>
</context>
<context>
    <name>valvora::ChartWindow</name>
    <message>
        <location filename="../chart/chartwindow.cpp" line="+69"/>
        <source>TPS1 [deg]</source>
        <translation>TPS1 [deg]</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>TPS2 [deg]</source>
        <translation>TPS2 [deg]</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>actual [deg]</source>
        <translation>Ist [deg]</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>target [deg]</source>
        <translation>Soll [deg]</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>pedal [%]</source>
        <translation>Fahrpedal [%]</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>duty [%]</source>
        <translation>Tastverhältnis [%]</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>current [A]</source>
        <translation>Strom [A]</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>supply [V]</source>
        <translation>Versorgung [V]</translation>
    </message>
    <message>
        <location line="+24"/>
        <location line="+246"/>
        <source>Live data chart</source>
        <translation>Live-Daten-Diagramm</translation>
    </message>
    <message>
        <location line="-238"/>
        <source>time [s]</source>
        <extracomment>Axis title; s = seconds</extracomment>
        <translation>Zeit [s]</translation>
    </message>
    <message>
        <location line="+45"/>
        <location line="+201"/>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location line="-198"/>
        <source>Live data</source>
        <translation>Live-Daten</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Open recording...</source>
        <translation>Aufzeichnung öffnen...</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Window:</source>
        <extracomment>How many seconds of data the chart shows at once</extracomment>
        <translation>Zeitfenster:</translation>
    </message>
    <message>
        <location line="+95"/>
        <source>Open recording</source>
        <translation>Aufzeichnung öffnen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Recordings (*.csv);;All files (*)</source>
        <translation>Aufzeichnungen (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Reading %1...</source>
        <translation>%1 wird gelesen...</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Reading %1... %2 %</source>
        <translation>%1 wird gelesen... %2 %</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>%1 not opened: %2</source>
        <translation>%1 nicht geöffnet: %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Row %1 goes back in time.</source>
        <translation>Zeile %1 springt in der Zeit zurück.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Recording %1</source>
        <translation>Aufzeichnung %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: %2 samples</source>
        <translation>%1: %2 Messwerte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: shown up to its last good row (%2 samples). %3</source>
        <translation>%1: bis zur letzten gültigen Zeile angezeigt (%2 Messwerte). %3</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
</context>
<context>
    <name>valvora::HeadlessThrottleTest</name>
    <message>
        <location filename="../app/headlessthrottletest.cpp" line="+64"/>
        <source>the ETM was disconnected</source>
        <translation>das Steuergerät wurde getrennt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the cable was unplugged</source>
        <translation>das Kabel wurde abgezogen</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>not tested to the end: %1</source>
        <translation>nicht zu Ende geprüft: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>report %1, samples %2</source>
        <translation>Bericht %1, Messwerte %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>report not written: %1</source>
        <translation>Bericht nicht geschrieben: %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>no identified ETM on the cable</source>
        <translation>kein erkanntes Steuergerät am Kabel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no interface cable found</source>
        <translation>kein Schnittstellenkabel gefunden</translation>
    </message>
</context>
<context>
    <name>valvora::HistoryWindow</name>
    <message>
        <location filename="../app/historywindow.cpp" line="-25"/>
        <source>Started (UTC)</source>
        <translation>Beginn (UTC)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Job</source>
        <translation>Auftrag</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+105"/>
        <source>ETM serial</source>
        <translation>ETM-Seriennr.</translation>
    </message>
    <message>
        <location line="-104"/>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SW 1</source>
        <translation>SW 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SW 2</source>
        <translation>SW 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Told</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Workstation</source>
        <translation>Arbeitsplatz</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>Identification</source>
        <translation>Identifikation</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Module history</source>
        <translation>Steuergeräte-Historie</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>any</source>
        <extracomment>A date field left empty: no limit on the date</extracomment>
        <translation>beliebig</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>all jobs</source>
        <translation>alle Aufträge</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Export CSV...</source>
        <translation>CSV exportieren...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>from</source>
        <comment>dates</comment>
        <translation>von</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>to</source>
        <comment>dates</comment>
        <translation>bis</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Show &amp;more</source>
        <translation>&amp;Mehr anzeigen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Open &amp;report</source>
        <translation>&amp;Bericht öffnen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open re&amp;cording</source>
        <translation>&amp;Aufzeichnung öffnen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open support &amp;log</source>
        <translation>Support-&amp;Protokoll öffnen</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Searching...</source>
        <translation>Suche läuft...</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Newest %1 of %2 jobs</source>
        <translation>Die neuesten %1 von %2 Aufträgen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 jobs</source>
        <translation>%1 Aufträge</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Cannot open %1</source>
        <translation>%1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Export the jobs shown</source>
        <translation>Angezeigte Aufträge exportieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 jobs saved to %2</source>
        <translation>%1 Aufträge in %2 gespeichert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not saved: %1</source>
        <translation>Nicht gespeichert: %1</translation>
    </message>
</context>
<context>
    <name>valvora::ImageCompareView</name>
    <message>
        <location filename="../app/imagecompareview.cpp" line="+23"/>
        <source>Compare image files</source>
        <translation>Image-Dateien vergleichen</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+1"/>
        <source>Image file %1</source>
        <translation>Image-Datei %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>differs</source>
        <translation>abweichend</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1 is kept. Choose another file with the arrows to compare it.</source>
        <translation>%1 ist gemerkt. Mit den Pfeilen eine andere Datei zum Vergleich wählen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 and %2 differ in %3 of %4 fields, marked.</source>
        <translation>%1 und %2 weichen in %3 von %4 Feldern ab (markiert).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 and %2 hold equal records.</source>
        <translation>%1 und %2 enthalten gleiche Datensätze.</translation>
    </message>
</context>
<context>
    <name>valvora::MainWindow</name>
    <message>
        <location filename="../app/mainwindow_diagnostics.cpp" line="+122"/>
        <source>the ETM was disconnected</source>
        <translation>das Steuergerät wurde getrennt</translation>
    </message>
    <message>
        <location filename="../app/mainwindow_link.cpp" line="+59"/>
        <source>UPDATE MODE !</source>
        <translation>UPDATE-MODUS!</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>device removed</source>
        <translation>Gerät entfernt</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the cable was unplugged</source>
        <translation>das Kabel wurde abgezogen</translation>
    </message>
    <message>
        <location filename="../app/mainwindow_programming.cpp" line="+54"/>
        <source>Please do not disconnect ETM during programming proccess.
ETM can be damaged permanentely if programming process is interupted !

</source>
        <translation>Das Steuergerät während der Programmierung nicht trennen.
Wird die Programmierung unterbrochen, kann das Steuergerät dauerhaft beschädigt werden!

</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>   Warning !!!</source>
        <translation>   Warnung!</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Read the ETM into a new image file first (backup)</source>
        <translation>Zuerst das Steuergerät in eine neue Image-Datei lesen (Sicherung)</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Image for other hardware</source>
        <translation>Image für andere Hardware</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Compare...</source>
        <extracomment>Button: compares the records of two image files on the SD card</extracomment>
        <translation>Vergleichen...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Keep the shown image file&apos;s records and compare the files chosen next with them</source>
        <translation>Die Datensätze der angezeigten Image-Datei merken und die danach gewählten Dateien damit vergleichen</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Write not verified</source>
        <translation>Schreiben nicht verifiziert</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>ETM in programming mode</source>
        <translation>ETM im Programmiermodus</translation>
    </message>
    <message>
        <location filename="../app/mainwindow_safety.cpp" line="+70"/>
        <source>Flash write not started</source>
        <translation>Flash schreiben nicht gestartet</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Low supply voltage</source>
        <translation>Versorgungsspannung zu niedrig</translation>
    </message>
    <message>
        <location line="+33"/>
        <location line="+15"/>
        <source>Save support log</source>
        <translation>Support-Protokoll speichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Support log</source>
        <translation>Support-Protokoll</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The support log could not be saved: %1</source>
        <translation>Das Support-Protokoll konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Support log saved as
%1</source>
        <translation>Support-Protokoll gespeichert unter
%1</translation>
    </message>
    <message>
        <location filename="../app/mainwindow_language.cpp" line="+19"/>
        <source>The language changes at the next start.</source>
        <translation>Die Sprache wechselt beim nächsten Start.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>System</source>
        <comment>language</comment>
        <extracomment>The menu entry that follows the desktop&apos;s language</extracomment>
        <translation>System</translation>
    </message>
    <message>
        <location filename="../app/mainwindow_history.cpp" line="+49"/>
        <source>&amp;Tools</source>
        <translation>&amp;Extras</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;History...</source>
        <translation>&amp;Historie...</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>History...</source>
        <translation>Historie...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The jobs done on this module, and on others</source>
        <translation>Die Aufträge an diesem Steuergerät und an anderen</translation>
    </message>
</context>
<context>
    <name>valvora::ThrottleBench</name>
    <message>
        <location filename="../app/throttlebench.cpp" line="+54"/>
        <source>%1 not written, nothing tested: %2</source>
        <translation>%1 nicht geschrieben, nichts geprüft: %2</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>no interface cable found</source>
        <translation>kein Schnittstellenkabel gefunden</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>summary: %1 modules tested, %2 passed, %3 failed, %4 not tested</source>
        <translation>Zusammenfassung: %1 Steuergeräte geprüft, %2 i.O., %3 n.i.O., %4 nicht geprüft</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>results not written: %1</source>
        <translation>Ergebnisse nicht geschrieben: %1</translation>
    </message>
</context>
<context>
    <name>valvora::ThrottleTestLauncher</name>
    <message>
        <location filename="../app/throttletestlauncher.cpp" line="+17"/>
        <source>Throttle test</source>
        <translation>Drosselklappentest</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Waiting for the next module...</source>
        <translation>Warten auf das nächste Steuergerät...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Test next module</source>
        <translation>Nächstes Steuergerät prüfen</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Saved in %1:
%2 (report), %3 (samples)</source>
        <translation>Gespeichert in %1:
%2 (Bericht), %3 (Messwerte)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Report not saved: %1</source>
        <translation>Bericht nicht gespeichert: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>
This series: %1 modules tested, %2 passed, %3 failed</source>
        <translation>
Diese Serie: %1 Steuergeräte geprüft, %2 i.O., %3 n.i.O.</translation>
    </message>
</context>
<context>
    <name>valvora::ThrottleTestWindow</name>
    <message>
        <location filename="../throttletest/throttletestwindow.cpp" line="+66"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open report</source>
        <translation>Bericht öffnen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Throttle test</source>
        <translation>Drosselklappentest</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Test next module</source>
        <translation>Nächstes Steuergerät prüfen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Check</source>
        <translation>Prüfung</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Measured</source>
        <translation>Gemessen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Limit</source>
        <translation>Grenzwert</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Job number</source>
        <translation>Auftragsnummer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Customer</source>
        <translation>Kunde</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vehicle (VIN)</source>
        <translation>Fahrzeug (VIN)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Technician</source>
        <translation>Techniker</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Workshop</source>
        <translation>Werkstatt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Workshop logo</source>
        <translation>Werkstatt-Logo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Images (*.png *.jpg *.jpeg *.bmp *.svg)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.bmp *.svg)</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Not printed: %1</source>
        <translation>Nicht gedruckt: %1</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>valvora::UpdateDialog</name>
    <message>
        <location filename="../update/updatedialog.cpp" line="+67"/>
        <source>Update Files (*.etm *.update);;Update Files (*.etm);;Update Files (*.update)</source>
        <translation>Update-Dateien (*.etm *.update);;Update-Dateien (*.etm);;Update-Dateien (*.update)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Open Firmware Update File</source>
        <translation>Firmware-Update-Datei öffnen</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>The cable&apos;s firmware is being updated.
Leaving now stops the update and leaves the cable&apos;s firmware incomplete until the update is run again.

Leave anyway?</source>
        <translation>Die Firmware des Kabels wird gerade aktualisiert.
Beenden stoppt das Update; die Firmware des Kabels bleibt dann unvollständig, bis das Update erneut ausgeführt wird.

Trotzdem beenden?</translation>
    </message>
</context>
</TS>
