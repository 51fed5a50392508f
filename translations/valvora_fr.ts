<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AboutDialog</name>
    <message>
        <location filename="../forms/aboutdialog.ui" line="+32"/>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;v 2.1&lt;br/&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Valvora project — workshop tools&lt;/span&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;a href=&quot;mailto:support@valvora.example.com&quot;&gt;&lt;span style=&quot; font-size:10pt; text-decoration: underline; color:#0000ff;&quot;&gt;support@valvora.example.com&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;v 2.1&lt;br/&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Projet Valvora — outils d&apos;atelier&lt;/span&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;a href=&quot;mailto:support@valvora.example.com&quot;&gt;&lt;span style=&quot; font-size:10pt; text-decoration: underline; color:#0000ff;&quot;&gt;support@valvora.example.com&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../app/commandline.cpp" line="+18"/>
        <source>Service tool for electronic throttle modules, through their interface cable on a serial port.</source>
        <translation>Outil de service pour boîtiers papillon électroniques, par leur câble d&apos;interface sur un port série.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>--%1 needs a file name</source>
        <translation>--%1 attend un nom de fichier</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Look for the interface cable on PATH only (repeat for more than one port), as the environment variable VALVORA_PORTS does. With --throttle-test and more than one: a test on each at once.</source>
        <translation>Chercher le câble d&apos;interface uniquement sur PATH (répéter pour plusieurs ports), comme la variable d&apos;environnement VALVORA_PORTS. Avec --throttle-test et plusieurs ports&#xa0;: un test sur chacun en même temps.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>--port needs a device path</source>
        <translation>--port attend un chemin de périphérique</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Try the program without hardware: start the virtual interface cable and connect to it.</source>
        <translation>Essayer le programme sans matériel&#xa0;: démarrer le câble d&apos;interface virtuel et s&apos;y connecter.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Forget the window position and the folders last used, then start.</source>
        <translation>Oublier la position de la fenêtre et les derniers dossiers utilisés, puis démarrer.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Test the connected throttle module without a window: print each check and the verdict. Needs --report.</source>
        <translation>Tester le calculateur connecté sans fenêtre&#xa0;: afficher chaque contrôle et le verdict. Nécessite --report.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>With --throttle-test: write the report to FILE (PDF); the samples go beside it as CSV.</source>
        <translation>Avec --throttle-test&#xa0;: écrire le rapport dans FILE (PDF)&#xa0;; les échantillons sont enregistrés à côté en CSV.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>With --throttle-test: the test&apos;s limits from FILE instead of the defaults.</source>
        <translation>Avec --throttle-test&#xa0;: les limites du test lues dans FILE au lieu des valeurs par défaut.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>With --throttle-test: test at once on every port where a cable answers, each module with its own report.</source>
        <translation>Avec --throttle-test&#xa0;: tester en même temps sur chaque port où un câble répond, chaque calculateur avec son propre rapport.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>With --throttle-test: after each module wait for the next to be plugged in and test it too, until Ctrl+C; then print a summary.</source>
        <translation>Avec --throttle-test&#xa0;: après chaque calculateur, attendre que le suivant soit branché et le tester aussi, jusqu&apos;à Ctrl+C&#xa0;; puis afficher un bilan.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>With --throttle-test: write the results to FILE as JSON (docs/throttle-results.md); - for standard output.</source>
        <translation>Avec --throttle-test&#xa0;: écrire les résultats dans FILE en JSON (docs/throttle-results.md)&#xa0;; - pour la sortie standard.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Keep the module history in the shared PostgreSQL store at URL (postgresql://user@host/db) as well; records wait on this workstation while it cannot be reached. The password comes from ~/.pgpass.</source>
        <translation>Conserver aussi l&apos;historique des calculateurs dans la base PostgreSQL partagée à l&apos;adresse URL (postgresql://user@host/db)&#xa0;; les enregistrements attendent sur ce poste tant qu&apos;elle est injoignable. Le mot de passe vient de ~/.pgpass.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>--history needs a postgresql:// address</source>
        <translation>--history attend une adresse postgresql://</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--history takes no password: put it in ~/.pgpass</source>
        <translation>--history n&apos;accepte pas de mot de passe&#xa0;: mettez-le dans ~/.pgpass</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>--demo brings its own cable and takes no --port</source>
        <translation>--demo fournit son propre câble et n&apos;accepte pas --port</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--throttle-test runs on a real cable and takes no --demo</source>
        <translation>--throttle-test fonctionne avec un vrai câble et n&apos;accepte pas --demo</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--throttle-test needs --report FILE</source>
        <translation>--throttle-test nécessite --report FILE</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--report and --limits go with --throttle-test</source>
        <translation>--report et --limits vont avec --throttle-test</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--all-ports, --repeat and --json go with --throttle-test</source>
        <translation>--all-ports, --repeat et --json vont avec --throttle-test</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--all-ports takes no --port</source>
        <translation>--all-ports n&apos;accepte pas --port</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The window was closed. With --throttle-test: PASS, every check passed.</source>
        <translation>La fenêtre a été fermée. Avec --throttle-test&#xa0;: PASS, tous les contrôles sont réussis.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The demo&apos;s cable could not start. With --throttle-test: FAIL, at least one check failed.</source>
        <translation>Le câble de démonstration n&apos;a pas pu démarrer. Avec --throttle-test&#xa0;: FAIL, au moins un contrôle a échoué.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The command line or the limits file is wrong. With --throttle-test also: NOT TESTED, the run was refused or cut short (supply, unplug, lost ETM).</source>
        <translation>La ligne de commande ou le fichier de limites est incorrect. Avec --throttle-test aussi&#xa0;: NOT TESTED, le test a été refusé ou interrompu (alimentation, débranchement, ETM perdu).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>With --throttle-test: no cable or no identified ETM within 10 s; with several cables or --repeat, no module tested at all. Else several modules exit with the worst: 4, then 1, then 2, then 0.</source>
        <translation>Avec --throttle-test&#xa0;: aucun câble ou aucun ETM identifié en 10 s&#xa0;; avec plusieurs câbles ou --repeat, aucun calculateur testé. Sinon, avec plusieurs calculateurs, le pire code est renvoyé&#xa0;: 4, puis 1, puis 2, puis 0.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>With --throttle-test: the report could not be written. A missing or unwritable folder is found before the test, and nothing is driven.</source>
        <translation>Avec --throttle-test&#xa0;: le rapport n&apos;a pas pu être écrit. Un dossier absent ou protégé en écriture est détecté avant le test, et rien n&apos;est piloté.</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Show this help and exit.</source>
        <translation>Afficher cette aide et quitter.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Show the version and exit.</source>
        <translation>Afficher la version et quitter.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Usage:</source>
        <translation>Utilisation&#xa0;:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  or:</source>
        <translation>  ou&#xa0;:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Options:</source>
        <translation>Options&#xa0;:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Exit status:</source>
        <translation>Code de sortie&#xa0;:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.
</source>
        <translation>%1&#xa0;: %2
Essayez «&#xa0;%1 --help&#xa0;» pour plus d&apos;informations.
</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argument inattendu «&#xa0;%1&#xa0;»</translation>
    </message>
</context>
<context>
    <name>FirmwareTransfer</name>
    <message>
        <location filename="../update/firmwaretransfer.cpp" line="+16"/>
        <source>Update error ! (0x02)</source>
        <translation>Erreur de mise à jour&#xa0;! (0x02)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Update error ! (0x03)</source>
        <translation>Erreur de mise à jour&#xa0;! (0x03)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Update Successful !</source>
        <translation>Mise à jour réussie&#xa0;!</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the update file was closed</source>
        <translation>le fichier de mise à jour a été fermé</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the update file changed</source>
        <translation>le fichier de mise à jour a changé</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the update file could not be read</source>
        <translation>le fichier de mise à jour n&apos;a pas pu être lu</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the connection to the cable was lost</source>
        <translation>la connexion au câble a été perdue</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The firmware update did not finish:
%1.
Run the update again.</source>
        <translation>La mise à jour du firmware n&apos;est pas terminée&#xa0;:
%1.
Relancez la mise à jour.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <location filename="../app/main.cpp" line="+113"/>
        <source>Valvora demo</source>
        <translation>Démo Valvora</translation>
    </message>
    <message>
        <location line="+20"/>
        <source> — Demo with a virtual cable</source>
        <translation> — Démo avec un câble virtuel</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../forms/mainwindow.ui" line="+35"/>
        <source>Valvora ETM Service</source>
        <translation>Valvora Service ETM</translation>
    </message>
    <message>
        <location line="+93"/>
        <location line="+1037"/>
        <source>Info</source>
        <translation>Infos</translation>
    </message>
    <message>
        <location line="-1004"/>
        <source>Hardware part number</source>
        <translation>Réf. matériel</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Diagnostic software number</source>
        <translation>N° logiciel de diagnostic</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Software part number 1 + start addr.</source>
        <translation>Réf. logiciel 1 + adr. début</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Software part number 2 + start addr.</source>
        <translation>Réf. logiciel 2 + adr. début</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Serial number</source>
        <translation>N° de série</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Status</source>
        <extracomment>Tab: the module&apos;s fault flags</extracomment>
        <translation>État</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Position Sensor 1 fault</source>
        <translation>Défaut capteur position 1</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Position Sensor 2 fault</source>
        <translation>Défaut capteur position 2</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>TPS1 or TPS2 fault</source>
        <translation>Défaut TPS1 ou TPS2</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>ETM Spring Fault</source>
        <translation>Défaut ressort ETM</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>High Friction Fault</source>
        <translation>Défaut frottement élevé</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Actuator current fault</source>
        <translation>Défaut courant actionneur</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Actuator open circuit</source>
        <translation>Actionneur en circuit ouvert</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>PWM Control from ECM</source>
        <translation>Pilotage PWM par l&apos;ECM</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>ETM &lt;-&gt; ECM CAN comm.</source>
        <translation>Comm. CAN ETM &lt;-&gt; ECM</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>CAN Bus fault</source>
        <translation>Défaut bus CAN</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Live Data</source>
        <translation>Données en direct</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Position Sensor 1</source>
        <translation>Capteur position 1</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Position Sensor 2</source>
        <translation>Capteur position 2</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>TPS1 &amp; TPS2 difference</source>
        <translation>Écart TPS1 / TPS2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>APP Sensor</source>
        <translation>Capteur APP</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Actual angle</source>
        <translation>Angle réel</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Target angle</source>
        <translation>Angle consigne</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Analog input</source>
        <translation>Entrée analogique</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Supply voltage</source>
        <translation>Tension d&apos;alimentation</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Actuator current</source>
        <translation>Courant actionneur</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>ETM CONTROL</source>
        <extracomment>Tab: driving the throttle plate by hand</extracomment>
        <translation>PILOTAGE ETM</translation>
    </message>
    <message>
        <location line="+97"/>
        <source>OFF</source>
        <extracomment>Button: switches the throttle drive off</extracomment>
        <translation>ARRÊT</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Fine Step</source>
        <extracomment>Slider step for driving the throttle plate</extracomment>
        <translation>Pas fin</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Coarse Step</source>
        <extracomment>Slider step for driving the throttle plate</extracomment>
        <translation>Pas grossier</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Programming</source>
        <translation>Programmation</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Select file</source>
        <extracomment>Label above the arrows that choose an image file on the SD card</extracomment>
        <translation>Choisir un fichier</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>File 0 of 0</source>
        <translation>Fichier 0 sur 0</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>READ Flash</source>
        <extracomment>Button: reads the module&apos;s flash memory into a new image file on the cable&apos;s SD card</extracomment>
        <translation>LIRE Flash</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>WRITE Flash</source>
        <extracomment>Button: writes the selected image file from the SD card into the module&apos;s flash memory</extracomment>
        <translation>ÉCRIRE Flash</translation>
    </message>
    <message>
        <location line="+110"/>
        <source>ETM cable not connected</source>
        <translation>Câble ETM non connecté</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Battery voltage: xx Volts</source>
        <extracomment>Placeholder before the first reading; the program replaces it</extracomment>
        <translation>Tension batterie&#xa0;: xx volts</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>ETM not connected</source>
        <translation>ETM non connecté</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Update</source>
        <extracomment>Button: updates the interface cable&apos;s firmware</extracomment>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <location filename="../diagnostics/commcycle.cpp" line="+145"/>
        <source>File %1 of %2</source>
        <translation>Fichier %1 sur %2</translation>
    </message>
    <message>
        <location line="+15"/>
        <location filename="../session/flashcoordinator.cpp" line="+567"/>
        <source>ETM Flash read successful</source>
        <translation>Lecture flash ETM réussie</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>File written in the last possition</source>
        <translation>Fichier écrit en dernière position</translation>
    </message>
    <message>
        <location filename="../diagnostics/replies.cpp" line="+67"/>
        <source>ETM cable not connected</source>
        <translation>Câble ETM non connecté</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>OBD II cable connected</source>
        <translation>Câble OBD II connecté</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Battery voltage: %1 Volts</source>
        <translation>Tension batterie&#xa0;: %L1 volts</translation>
    </message>
    <message>
        <location filename="../diagnostics/replies.h" line="+20"/>
        <source>ETM6 cable connected</source>
        <translation>Câble ETM6 connecté</translation>
    </message>
    <message>
        <location filename="../diagnostics/statusbyte.cpp" line="+12"/>
        <source>ETM connected</source>
        <translation>ETM connecté</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ETM not connected</source>
        <translation>ETM non connecté</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>ETM Boot mode</source>
        <translation>ETM en mode boot</translation>
    </message>
    <message>
        <location filename="../diagnostics/statusbyte.h" line="+23"/>
        <source>READ Flash</source>
        <translation>LIRE Flash</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CANCEL</source>
        <translation>ANNULER</translation>
    </message>
    <message>
        <location filename="../diagnostics/statusview.cpp" line="+31"/>
        <source>FAULT</source>
        <translation>DÉFAUT</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+13"/>
        <location line="+6"/>
        <source>NO</source>
        <translation>NON</translation>
    </message>
    <message>
        <location line="-9"/>
        <location line="+12"/>
        <source>YES</source>
        <translation>OUI</translation>
    </message>
    <message>
        <location filename="../link/discovery.cpp" line="+11"/>
        <source>Device not connected !</source>
        <translation>Appareil non connecté&#xa0;!</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Device connected ! Serial no.: %1</source>
        <translation>Appareil connecté&#xa0;! N° de série&#xa0;: %1</translation>
    </message>
    <message>
        <location filename="../programming/flashjob.cpp" line="+11"/>
        <source>The ETM does not answer: if nothing follows, the job is ended after 20 s.</source>
        <translation>L&apos;ETM ne répond pas&#xa0;: sans suite, la tâche est arrêtée après 20 s.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The ETM holds an incomplete image and must be written before it can run.</source>
        <translation>L&apos;ETM contient une image incomplète et doit être écrit avant de fonctionner.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The ETM is in programming mode: the write started here did not finish, and the ETM holds an incomplete image.

OK writes the image that write was writing, %1:
%2

The image could not be checked against the ETM&apos;s hardware: in programming mode the ETM cannot identify itself.

Cancel leaves programming mode without writing. Nothing is sent to the ETM before you answer.</source>
        <translation>L&apos;ETM est en mode programmation&#xa0;: l&apos;écriture commencée ici ne s&apos;est pas terminée, et l&apos;ETM contient une image incomplète.

OK écrit l&apos;image que cette écriture écrivait, %1&#xa0;:
%2

L&apos;image n&apos;a pas pu être vérifiée par rapport au matériel de l&apos;ETM&#xa0;: en mode programmation, l&apos;ETM ne peut pas s&apos;identifier.

Annuler quitte le mode programmation sans écrire. Rien n&apos;est envoyé à l&apos;ETM avant votre réponse.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The ETM is in programming mode: an earlier write did not finish, and the ETM holds an incomplete image.

Valvora cannot know which image was being written: it was not started in this run of the program. OK writes the image selected now, %1; write it only if it is the right image for this ETM:
%2

The image could not be checked against the ETM&apos;s hardware: in programming mode the ETM cannot identify itself.

Cancel leaves programming mode without writing. Nothing is sent to the ETM before you answer.</source>
        <translation>L&apos;ETM est en mode programmation&#xa0;: une écriture antérieure ne s&apos;est pas terminée, et l&apos;ETM contient une image incomplète.

Valvora ne peut pas savoir quelle image était en cours d&apos;écriture&#xa0;: elle n&apos;a pas été commencée pendant cette exécution du programme. OK écrit l&apos;image sélectionnée maintenant, %1&#xa0;; ne l&apos;écrivez que si c&apos;est la bonne image pour cet ETM&#xa0;:
%2

L&apos;image n&apos;a pas pu être vérifiée par rapport au matériel de l&apos;ETM&#xa0;: en mode programmation, l&apos;ETM ne peut pas s&apos;identifier.

Annuler quitte le mode programmation sans écrire. Rien n&apos;est envoyé à l&apos;ETM avant votre réponse.</translation>
    </message>
    <message>
        <location line="+149"/>
        <source>Flash read failed: no progress for 20 s. Read again.</source>
        <translation>Échec de lecture flash&#xa0;: aucune progression en 20 s. Relancez-la.</translation>
    </message>
    <message>
        <location filename="../programming/flashrules.cpp" line="+28"/>
        <source>The selected image was read from an ETM of hardware part number %1, but this ETM is hardware part number %2.

Software made for other hardware can leave the ETM unable to start, or make it drive the throttle plate wrongly; the module may then have to be replaced.

OK writes this image all the same. Cancel writes nothing.</source>
        <translation>L&apos;image choisie a été lue sur un ETM de référence matérielle %1, mais cet ETM a la référence matérielle %2.

Un logiciel fait pour un autre matériel peut empêcher l&apos;ETM de démarrer ou lui faire mal commander le papillon ; le module devra peut-être alors être remplacé.

OK écrit quand même cette image. Annuler n&apos;écrit rien.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Hardware: %1
Diagnostic software: %2
Software 1: %3
Software 2: %4</source>
        <translation>Matériel : %1
Logiciel de diagnostic : %2
Logiciel 1 : %3
Logiciel 2 : %4</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Write verified: the ETM reports the image&apos;s software (SW1 %1, SW2 %2).</source>
        <translation>Écriture vérifiée : l&apos;ETM indique le logiciel de l&apos;image (SW1 %1, SW2 %2).</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The write has ended, but the ETM does not report the image&apos;s software.

The ETM reports:
%1

The image holds:
%2

Write the image again. If this persists, the SD card or the image file may be damaged.</source>
        <translation>L&apos;écriture est terminée, mais l&apos;ETM n&apos;indique pas le logiciel de l&apos;image.

L&apos;ETM indique :
%1

L&apos;image contient :
%2

Écrivez à nouveau l&apos;image. Si cela persiste, la carte SD ou le fichier image est peut-être endommagé.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The write could not be verified: the ETM did not answer in normal mode within 20 s of the write&apos;s end.</source>
        <translation>Écriture non vérifiée : l&apos;ETM n&apos;a pas répondu en mode normal dans les 20 s suivant la fin de l&apos;écriture.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The write could not be verified: not all of the image&apos;s records were read.</source>
        <translation>Écriture non vérifiée&#xa0;: les enregistrements de l&apos;image n&apos;ont pas tous été lus.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The information of this image file could not be read.</source>
        <translation>Les informations de ce fichier image n&apos;ont pas pu être lues.</translation>
    </message>
    <message>
        <location filename="../session/flashcoordinator.cpp" line="-471"/>
        <source>Flash read started.</source>
        <translation>Lecture flash démarrée.</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+9"/>
        <source>Flash reading canceled !</source>
        <translation>Lecture flash annulée&#xa0;!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Nothing written: the backup read was canceled.</source>
        <translation>Rien n&apos;a été écrit&#xa0;: la lecture de sauvegarde a été annulée.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The backup is still being made: the write follows it.</source>
        <translation>Sauvegarde en cours&#xa0;: l&apos;écriture suivra.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Writing an image made for other hardware, as confirmed: the image is for hardware %1, the ETM is %2.</source>
        <translation>Écriture d&apos;une image faite pour un autre matériel, comme confirmé : l&apos;image est pour le matériel %1, l&apos;ETM est %2.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Nothing written: the image is for hardware %1, the ETM is %2.</source>
        <translation>Rien n&apos;a été écrit : l&apos;image est pour le matériel %1, l&apos;ETM est %2.</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Backup first: the ETM is read into a new image file before image file %1 is written.</source>
        <translation>D&apos;abord la sauvegarde : l&apos;ETM est lu dans un nouveau fichier image avant l&apos;écriture du fichier image %1.</translation>
    </message>
    <message>
        <location line="-164"/>
        <source>image file %1 of %2</source>
        <translation>fichier image %1 sur %2</translation>
    </message>
    <message>
        <location line="+189"/>
        <source>Nothing written: the backup in %1 does not hold the ETM&apos;s identification. Read the ETM again before writing.</source>
        <translation>Rien n&apos;a été écrit : la sauvegarde dans %1 ne contient pas l&apos;identification de l&apos;ETM. Relisez l&apos;ETM avant d&apos;écrire.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Backup made: %1 holds the ETM&apos;s image (hardware %2, SW1 %3, SW2 %4).</source>
        <translation>Sauvegarde faite : %1 contient l&apos;image de l&apos;ETM (matériel %2, SW1 %3, SW2 %4).</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Nothing written: image file %1 no longer holds the image chosen. Choose the image again.</source>
        <translation>Rien n&apos;a été écrit : le fichier image %1 ne contient plus l&apos;image choisie. Choisissez à nouveau l&apos;image.</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Nothing written: the backup read ended, but no new image file is on the SD card.</source>
        <translation>Rien n&apos;a été écrit : la lecture de sauvegarde est terminée, mais aucun nouveau fichier image n&apos;est sur la carte SD.</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>Nothing written: the cable was disconnected before the backup was checked.</source>
        <translation>Rien n&apos;a été écrit : le câble a été déconnecté avant la vérification de la sauvegarde.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Nothing written: the information of image file %1 could not be read to check the backup.</source>
        <translation>Rien n&apos;a été écrit : les informations du fichier image %1 n&apos;ont pas pu être lues pour vérifier la sauvegarde.</translation>
    </message>
    <message>
        <location line="+74"/>
        <location line="+2"/>
        <source>Flash write successful !</source>
        <translation>Écriture flash réussie&#xa0;!</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>The ETM does not report the image&apos;s software after the write.</source>
        <translation>Après l&apos;écriture, l&apos;ETM n&apos;indique pas le logiciel de l&apos;image.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Nothing written: without a backup of the ETM, image file %1 was not written.</source>
        <translation>Rien n&apos;a été écrit : sans sauvegarde de l&apos;ETM, le fichier image %1 n&apos;a pas été écrit.</translation>
    </message>
    <message>
        <location filename="../link/lowlatency.cpp" line="+31"/>
        <source>about %1 s</source>
        <translation>environ %L1 s</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>about a minute</source>
        <translation>environ une minute</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 minutes</source>
        <translation>environ %L1 minutes</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1: the USB-serial adapter&apos;s latency timer is %2 ms, so replies may wait up to %2 ms: the firmware update will take %3. A udev rule that sets the adapter&apos;s latency_timer to 1 mends it (see the README).</source>
        <translation>%1&#xa0;: le délai de latence de l&apos;adaptateur USB-série est de %2 ms, les réponses peuvent donc attendre jusqu&apos;à %2 ms&#xa0;: la mise à jour du firmware prendra %3. Une règle udev qui règle le latency_timer de l&apos;adaptateur à 1 y remédie (voir le README).</translation>
    </message>
    <message>
        <location filename="../link/portdiagnosis.cpp" line="+29"/>
        <source>%1: no permission to open it. Your user must be in the dialout group: run  sudo usermod -aG dialout &quot;$USER&quot;  and then log out and in again.</source>
        <translation>%1&#xa0;: pas l&apos;autorisation de l&apos;ouvrir. Votre utilisateur doit faire partie du groupe dialout&#xa0;: exécutez  sudo usermod -aG dialout &quot;$USER&quot;  puis déconnectez-vous et reconnectez-vous.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1: no permission to open it. The device belongs to the group &quot;%2&quot;: your user must be a member of it (then log out and in again), or ask whoever set up the device.</source>
        <translation>%1&#xa0;: pas l&apos;autorisation de l&apos;ouvrir. Le périphérique appartient au groupe «&#xa0;%2&#xa0;»&#xa0;: votre utilisateur doit en être membre (puis se déconnecter et se reconnecter), ou demandez à la personne qui a installé le périphérique.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: no permission to open it.</source>
        <translation>%1&#xa0;: pas l&apos;autorisation de l&apos;ouvrir.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 is in use by another program: %2. Close that program and the cable is found again.</source>
        <translation>%1 est utilisé par un autre programme&#xa0;: %2. Fermez ce programme et le câble sera de nouveau trouvé.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 is in use by another program. Close that program and the cable is found again.</source>
        <translation>%1 est utilisé par un autre programme. Fermez ce programme et le câble sera de nouveau trouvé.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 went away while it was being opened: check the cable&apos;s plug.</source>
        <translation>%1 a disparu pendant son ouverture&#xa0;: vérifiez la prise du câble.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 could not be opened.</source>
        <translation>%1 n&apos;a pas pu être ouvert.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 could not be opened: %2</source>
        <translation>%1 n&apos;a pas pu être ouvert&#xa0;: %2</translation>
    </message>
    <message>
        <location filename="../programming/supplyguard.cpp" line="+25"/>
        <source>No battery voltage has been read yet.

A flash write needs a steady supply of 12 to 14.5 V: a write that loses power half-way leaves an ETM that does not start.

Connect a battery charger or a bench supply, check the cable&apos;s supply connection, and try again.</source>
        <translation>Aucune tension de batterie n&apos;a encore été lue.

Écrire la flash demande une alimentation stable de 12 à 14,5 V : une écriture qui perd l&apos;alimentation à mi-chemin laisse un ETM qui ne démarre pas.

Branchez un chargeur de batterie ou une alimentation de laboratoire, vérifiez le branchement d&apos;alimentation du câble et réessayez.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The battery voltage reads %1 V.

A flash write needs a steady supply of 12 to 14.5 V: a write that loses power half-way leaves an ETM that does not start.

Connect a battery charger or a bench supply, check the cable&apos;s supply connection, and try again.</source>
        <translation>La tension de la batterie est de %L1 V.

Écrire la flash demande une alimentation stable de 12 à 14,5 V : une écriture qui perd l&apos;alimentation à mi-chemin laisse un ETM qui ne démarre pas.

Branchez un chargeur de batterie ou une alimentation de laboratoire, vérifiez le branchement d&apos;alimentation du câble et réessayez.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The battery voltage is low: %1 V.

A flash write needs a steady supply of 12 to 14.5 V. If the voltage drops further during the write, the ETM may be left unable to start.

Connect a battery charger or a bench supply if you can. Write anyway?</source>
        <translation>La tension de la batterie est basse : %L1 V.

Écrire la flash demande une alimentation stable de 12 à 14,5 V. Si la tension baisse encore pendant l&apos;écriture, l&apos;ETM risque de ne plus pouvoir démarrer.

Branchez si possible un chargeur de batterie ou une alimentation de laboratoire. Écrire quand même ?</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>WARNING: the supply has dropped to %1 V during the write. Do not disconnect anything; connect a charger or bench supply now.</source>
        <translation>ATTENTION : l&apos;alimentation est tombée à %L1 V pendant l&apos;écriture. Ne débranchez rien ; branchez maintenant un chargeur ou une alimentation de laboratoire.</translation>
    </message>
    <message>
        <location filename="../programming/flashprogramming.cpp" line="+31"/>
        <source>Device ID: %1</source>
        <translation>ID du composant&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Device ID: unknown</source>
        <translation>ID du composant&#xa0;: inconnu</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Flash Chip ID.: %1</source>
        <translation>ID de la puce flash&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Manufacturer ST</source>
        <translation>Fabricant ST</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Manufacturer AMD</source>
        <translation>Fabricant AMD</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Bootloader ver.: %1</source>
        <translation>Version du chargeur d&apos;amorçage&#xa0;: %1</translation>
    </message>
    <message>
        <location filename="../programming/imagecompare.cpp" line="+18"/>
        <source>Hardware</source>
        <translation>Matériel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Diagnostic software</source>
        <translation>Logiciel de diagnostic</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Software 1</source>
        <translation>Logiciel 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Software 2</source>
        <translation>Logiciel 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reading date</source>
        <translation>Date de lecture</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>hardware</source>
        <translation>matériel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>diagnostic software</source>
        <translation>logiciel de diagnostic</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>software 1</source>
        <translation>logiciel 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>software 2</source>
        <translation>logiciel 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>reading date</source>
        <translation>date de lecture</translation>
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
        <translation>Fichier image %1 comparé au fichier image %2&#xa0;: leurs enregistrements sont identiques.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Image file %1 compared with image file %2: they differ in %3.</source>
        <translation>Fichier image %1 comparé au fichier image %2&#xa0;: ils diffèrent par %3.</translation>
    </message>
</context>
<context>
    <name>ThrottleCheck</name>
    <message>
        <location filename="../throttletest/throttlechecks.cpp" line="+45"/>
        <source>%1 to %2 %3</source>
        <translation>%L1 à %L2 %3</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Check the motor circuit (connector, wiring, motor): no current flows and the plate does not move</source>
        <translation>Vérifier le circuit moteur (connecteur, câblage, moteur) : aucun courant ne passe et le papillon ne bouge pas</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Replace the throttle body: the plate is jammed; it does not move although %1 A flows</source>
        <translation>Remplacer le boîtier papillon : le papillon est bloqué ; il ne bouge pas alors que %L1 A passent</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>a gap in sampling: between %1 and %2 ms</source>
        <translation>un trou dans l&apos;échantillonnage : entre %L1 et %L2 ms</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>the plate jumped %1 deg at once at %2 deg: no time to measure</source>
        <translation>le papillon a sauté de %L1 deg d&apos;un coup à %L2 deg : aucun temps à mesurer</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 ms is faster than a plate moves</source>
        <translation>%L1 ms est plus rapide que ne bouge un papillon</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>step %1 (%2 to %3 %)</source>
        <translation>échelon %1 (%L2 à %L3 %)</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>PASS</source>
        <translation>RÉUSSI</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>FAIL</source>
        <translation>ÉCHEC</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>NOT TESTED</source>
        <translation>NON TESTÉ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Supply</source>
        <translation>Alimentation</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+19"/>
        <location line="+474"/>
        <source>no reading</source>
        <translation>aucune mesure</translation>
    </message>
    <message>
        <location line="-485"/>
        <source>Not a fault of the module: bring the supply within %1 and test again</source>
        <translation>Pas un défaut du module : ramener l&apos;alimentation dans %1 et tester à nouveau</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Signal range</source>
        <translation>Plage du signal</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>TPS1 %1, TPS2 %2</source>
        <translation>TPS1 %1, TPS2 %2</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Check the sensor wiring (supply, ground, signal), then replace the throttle body: TPS1 and TPS2 read outside %1</source>
        <translation>Vérifier le câblage des capteurs (alimentation, masse, signal), puis remplacer le boîtier papillon : TPS1 et TPS2 lisent hors de %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Check the sensor wiring (supply, ground, signal), then replace the throttle body: %1 reads outside %2</source>
        <translation>Vérifier le câblage des capteurs (alimentation, masse, signal), puis remplacer le boîtier papillon : %1 lit hors de %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Sensor agreement</source>
        <translation>Concordance capteurs</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>apart by up to %1 % of travel</source>
        <translation>écart jusqu&apos;à %L1 % de la course</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+164"/>
        <location line="+54"/>
        <source>no sweep</source>
        <translation>aucun balayage</translation>
    </message>
    <message>
        <location line="-194"/>
        <source>%1 deg apart (%2 %), at most %3 mV apart in the sweep</source>
        <translation>%L1 deg d&apos;écart (%L2 %), au plus %L3 mV d&apos;écart dans le balayage</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1: shorted together (within %2 mV)</source>
        <translation>%1 : en court-circuit entre eux (à %L2 mV près)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Check the sensor wiring for a short between the two signal lines, then replace the throttle body: TPS1 and TPS2 carry one signal</source>
        <translation>Vérifier le câblage des capteurs (court-circuit entre les deux lignes de signal), puis remplacer le boîtier papillon : TPS1 et TPS2 portent un seul signal</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Replace the throttle body: TPS1 and TPS2 disagree by %1 deg; the readings do not tell which sensor is at fault</source>
        <translation>Remplacer le boîtier papillon : TPS1 et TPS2 diffèrent de %L1 deg ; les mesures ne disent pas quel capteur est en défaut</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Replace the throttle body: %1 reads %2 mV off its curve at rest, %3 follows it</source>
        <translation>Remplacer le boîtier papillon : %1 lit %L2 mV hors de sa courbe au repos, %3 la suit</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 at TPS1 %2 deg</source>
        <translation>%1 à TPS1 %L2 deg</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Smooth sweep</source>
        <translation>Balayage régulier</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>jump up to %1 deg, reversal up to %2 deg</source>
        <translation>saut jusqu&apos;à %L1 deg, retour jusqu&apos;à %L2 deg</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 jumps %2 deg at %3 deg (%4 mV), sweeping up</source>
        <translation>%1 saute de %L2 deg à %L3 deg (%L4 mV), en balayage montant</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 jumps %2 deg at %3 deg (%4 mV), sweeping down</source>
        <translation>%1 saute de %L2 deg à %L3 deg (%L4 mV), en balayage descendant</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 goes back %2 deg at %3 deg (%4 mV), sweeping up</source>
        <translation>%1 revient de %L2 deg à %L3 deg (%L4 mV), en balayage montant</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 goes back %2 deg at %3 deg (%4 mV), sweeping down</source>
        <translation>%1 revient de %L2 deg à %L3 deg (%L4 mV), en balayage descendant</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>%1 % of the sweep up</source>
        <translation>%L1 % du balayage montant</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 % of the sweep down</source>
        <translation>%L1 % du balayage descendant</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>%1; %2 with it</source>
        <translation>%1 ; %2 avec lui</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Replace the throttle body: the plate sticks at %1 deg; both sensors jump together</source>
        <translation>Remplacer le boîtier papillon : le papillon accroche à %L1 deg ; les deux capteurs sautent ensemble</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Replace the throttle body: both sensor tracks are worn (TPS1 at %1 deg, TPS2 at %2 deg)</source>
        <translation>Remplacer le boîtier papillon : les deux pistes des capteurs sont usées (TPS1 à %L1 deg, TPS2 à %L2 deg)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Replace the throttle body: %1&apos;s track is worn at %2 deg (a dead spot); %3 runs smoothly there</source>
        <translation>Remplacer le boîtier papillon : la piste de %1 est usée à %L2 deg (un point mort) ; %3 y est régulier</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>samples too far apart: only %1 sampled without gaps (at least %2 % needed, samples at most %3 ms apart)</source>
        <translation>échantillons trop espacés : seulement %1 échantillonné sans trous (au moins %L2 % requis, échantillons espacés d&apos;au plus %L3 ms)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>largest jump %1 deg, largest reversal %2 deg</source>
        <translation>plus grand saut %L1 deg, plus grand retour %L2 deg</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1, gaps in sampling not judged for jumps: %2</source>
        <translation>%1, trous d&apos;échantillonnage non jugés pour les sauts : %L2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Travel</source>
        <translation>Course</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>at least %1 deg</source>
        <translation>au moins %L1 deg</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>sweep not finished</source>
        <translation>balayage non terminé</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 deg</source>
        <translation>%L1 deg</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Replace the throttle body: the plate opens only %1 deg (a stop, dirt or a weak motor)</source>
        <translation>Remplacer le boîtier papillon : le papillon ne s&apos;ouvre que de %L1 deg (une butée, de la saleté ou un moteur faible)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Rest position</source>
        <translation>Position de repos</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1, wandering up to %2 deg</source>
        <translation>%1, dérive jusqu&apos;à %L2 deg</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>no rest phase</source>
        <translation>aucune phase de repos</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 deg, wandering %2 deg</source>
        <translation>%L1 deg, dérive %L2 deg</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Replace the throttle body: the plate does not hold still with the drive off (wandering %1 deg)</source>
        <translation>Remplacer le boîtier papillon : le papillon ne reste pas immobile sans commande (dérive %L1 deg)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Clean or replace the throttle body: the plate rests at %1 deg (dirt, a bent plate or its stop)</source>
        <translation>Nettoyer ou remplacer le boîtier papillon : le papillon repose à %L1 deg (saleté, papillon tordu ou sa butée)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Response</source>
        <translation>Réponse</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>90 % within %1 ms</source>
        <translation>90 % en %L1 ms</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>no step</source>
        <translation>aucun échelon</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1: the plate did not move</source>
        <translation>%1 : le papillon n&apos;a pas bougé</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: 90 % never reached</source>
        <translation>%1 : 90 % jamais atteints</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Replace the throttle body: the plate does not settle where the drive holds it</source>
        <translation>Remplacer le boîtier papillon : le papillon ne se stabilise pas là où la commande le tient</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+16"/>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>%1: %2 ms</source>
        <translation>%1 : %L2 ms</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Replace the throttle body: the return spring is weak; the plate closes slowly (%1 ms) but opens in %2 ms</source>
        <translation>Remplacer le boîtier papillon : le ressort de rappel est faible ; le papillon se ferme lentement (%L1 ms) mais s&apos;ouvre en %L2 ms</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Replace the throttle body: the plate opens slowly (%1 ms) with a normal drive (a weak motor or a binding plate)</source>
        <translation>Remplacer le boîtier papillon : le papillon s&apos;ouvre lentement (%L1 ms) avec une commande normale (un moteur faible ou un papillon qui frotte)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Replace the throttle body: the plate is slow both ways; the readings do not tell the motor from the mechanism</source>
        <translation>Remplacer le boîtier papillon : le papillon est lent dans les deux sens ; les mesures ne distinguent pas le moteur de la mécanique</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>slowest %1 ms</source>
        <translation>le plus lent %L1 ms</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Spring return</source>
        <translation>Rappel du ressort</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>within %1 % of travel from rest in %2 ms</source>
        <translation>à moins de %L1 % de la course du repos en %L2 ms</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>no rest, sweep or return</source>
        <translation>pas de repos, de balayage ou de retour</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>the plate was not away from rest</source>
        <translation>le papillon n&apos;était pas sorti du repos</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Replace the throttle body: the plate comes back slowly (%1 ms): a weak spring or a binding plate</source>
        <translation>Remplacer le boîtier papillon : le papillon revient lentement (%L1 ms) : un ressort faible ou un papillon qui frotte</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Replace the throttle body: the return spring is weak; the plate opens in %1 ms but takes %2 ms to come back</source>
        <translation>Remplacer le boîtier papillon : le ressort de rappel est faible ; le papillon s&apos;ouvre en %L1 ms mais met %L2 ms à revenir</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1 ms</source>
        <translation>%L1 ms</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>not back after %1 ms (%2 deg from rest)</source>
        <translation>pas revenu après %L1 ms (%L2 deg du repos)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Replace the throttle body: the return spring is weak; the plate opens in %1 ms but is %2 deg from rest after %3 ms</source>
        <translation>Remplacer le boîtier papillon : le ressort de rappel est faible ; le papillon s&apos;ouvre en %L1 ms mais est à %L2 deg du repos après %L3 ms</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Replace the throttle body: the plate does not come back to rest (%1 deg away after %2 ms): the spring or a binding plate</source>
        <translation>Remplacer le boîtier papillon : le papillon ne revient pas au repos (à %L1 deg après %L2 ms) : le ressort ou un papillon qui frotte</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Actuator current</source>
        <translation>Courant actionneur</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>below %1 A; below %2 A for %3 ms; %4 A or more at %5 %</source>
        <translation>sous %L1 A ; sous %L2 A pendant %L3 ms ; %L4 A ou plus à %L5 %</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>peak %1 A</source>
        <translation>pointe %L1 A</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1, %2 A or more for %3 ms</source>
        <translation>%1, %L2 A ou plus pendant %L3 ms</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1, at least %2 A when driven</source>
        <translation>%1, au moins %L2 A sous commande</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: open motor circuit</source>
        <translation>%1 : circuit moteur ouvert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Check the motor circuit (connector, wiring, motor): %1 A at %2 % duty, the circuit is open</source>
        <translation>Vérifier le circuit moteur (connecteur, câblage, moteur) : %L1 A à %L2 % de rapport cyclique, le circuit est ouvert</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Replace the throttle body: the motor draws %1 A (a shorted winding, or a plate that binds)</source>
        <translation>Remplacer le boîtier papillon : le moteur consomme %L1 A (un bobinage en court-circuit ou un papillon qui frotte)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1; never driven at the duty</source>
        <translation>%1 ; jamais commandé à ce rapport cyclique</translation>
    </message>
</context>
<context>
    <name>ThrottleLimits</name>
    <message>
        <location filename="../throttletest/throttlelimits.cpp" line="+48"/>
        <source>Supply, lowest</source>
        <translation>Alimentation, min.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Supply, highest</source>
        <translation>Alimentation, max.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sensor signal, lowest</source>
        <translation>Signal capteur, min.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sensor signal, highest</source>
        <translation>Signal capteur, max.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sensors apart, at most</source>
        <translation>Écart capteurs, au plus</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sensors shorted when within</source>
        <translation>Capteurs en court-circuit si écart sous</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Jump in the sweep, at most</source>
        <translation>Saut dans le balayage, au plus</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Going back in the sweep, at most</source>
        <translation>Recul dans le balayage, au plus</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Travel, at least</source>
        <translation>Course, au moins</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rest angle, lowest</source>
        <translation>Angle de repos, min.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rest angle, highest</source>
        <translation>Angle de repos, max.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Wandering at rest, at most</source>
        <translation>Dérive au repos, au plus</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Response to 90 %, at most</source>
        <translation>Réponse à 90&#xa0;%, au plus</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Back at rest within</source>
        <translation>Retour au repos en</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Spring return, at most</source>
        <translation>Rappel du ressort, au plus</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Current, peak below</source>
        <translation>Courant de pointe, sous</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Current held, below</source>
        <translation>Courant maintenu, sous</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Current held, for</source>
        <translation>Courant maintenu, pendant</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open circuit below</source>
        <translation>Circuit ouvert sous</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open circuit judged from duty</source>
        <translation>Circuit ouvert jugé d&apos;après le rapport cyclique</translation>
    </message>
</context>
<context>
    <name>ThrottlePhase</name>
    <message>
        <location filename="../throttletest/throttleprocedure.cpp" line="+36"/>
        <source>Rest</source>
        <extracomment>Phase of the throttle test: the plate held at rest</extracomment>
        <translation>Repos</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sweep up</source>
        <translation>Balayage montant</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sweep down</source>
        <translation>Balayage descendant</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Steps</source>
        <translation>Échelons</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Return</source>
        <extracomment>Phase of the throttle test: the spring brings the plate back</extracomment>
        <translation>Retour</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
</context>
<context>
    <name>ThrottlePlots</name>
    <message>
        <location filename="../throttletest/throttleplots.cpp" line="+71"/>
        <source>Angle against duty</source>
        <translation>Angle en fonction du rapport cyclique</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+29"/>
        <source>duty [%]</source>
        <translation>rapport cyclique [%]</translation>
    </message>
    <message>
        <location line="-28"/>
        <location line="+31"/>
        <source>angle [deg]</source>
        <translation>angle [deg]</translation>
    </message>
    <message>
        <location line="-30"/>
        <location line="+16"/>
        <source>up</source>
        <translation>montée</translation>
    </message>
    <message>
        <location line="-13"/>
        <location line="+15"/>
        <source>down</source>
        <translation>descente</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>TPS1 against TPS2</source>
        <translation>TPS1 en fonction de TPS2</translation>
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
        <translation>Échelons</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>time [s]</source>
        <translation>temps [s]</translation>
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
        <translation>Test du boîtier papillon</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+80"/>
        <source>ETM serial</source>
        <translation>N° de série ETM</translation>
    </message>
    <message>
        <location line="-66"/>
        <source>Page %1 of %2</source>
        <translation>Page %1 sur %2</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Ended early: %1</source>
        <translation>Interrompu&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Job number</source>
        <translation>N° d&apos;ordre de réparation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Customer</source>
        <translation>Client</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vehicle (VIN)</source>
        <translation>Véhicule (VIN)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Technician</source>
        <translation>Technicien</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ETM</source>
        <translation>ETM</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cable serial</source>
        <translation>N° de série du câble</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Date and time</source>
        <translation>Date et heure</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Samples</source>
        <translation>Échantillons</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Checks</source>
        <translation>Contrôles</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Check</source>
        <translation>Contrôle</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Measured</source>
        <translation>Mesuré</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Limit</source>
        <translation>Limite</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Limits used</source>
        <translation>Limites utilisées</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Technician: signature</source>
        <translation>Technicien&#xa0;: signature</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="+81"/>
        <location line="+5"/>
        <source>cannot draw the report</source>
        <translation>impossible de générer le rapport</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <location filename="../forms/updatedialog.ui" line="+32"/>
        <source>Firmware Update</source>
        <translation>Mise à jour du firmware</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Open File</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>%p %</source>
        <translation>%p&#xa0;%</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Update Succesfull !</source>
        <translation>Mise à jour réussie&#xa0;!</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>UpdateFile</name>
    <message>
        <location filename="../update/updatefile.cpp" line="+18"/>
        <source>Unable to open file !!!</source>
        <translation>Impossible d&apos;ouvrir le fichier&#xa0;!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Update error ! (0x01)</source>
        <translation>Erreur de mise à jour&#xa0;! (0x01)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1
%2 bytes, %3</source>
        <translation>%1
%2 octets, %3</translation>
    </message>
</context>
<context>
    <name>UpdateGuard</name>
    <message>
        <location filename="../update/updateguard.cpp" line="+13"/>
        <source>No interface cable is connected.
Connect the cable and wait until it is found, then update it.</source>
        <translation>Aucun câble d&apos;interface n&apos;est connecté.
Connectez le câble et attendez qu&apos;il soit détecté, puis mettez-le à jour.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>A flash read or write is running.
Update the cable once it has finished: updating now would stop it half done.</source>
        <translation>Une lecture ou écriture de la flash est en cours.
Mettez le câble à jour une fois qu&apos;elle est terminée&#xa0;: une mise à jour maintenant l&apos;arrêterait à mi-chemin.</translation>
    </message>
</context>
<context>
    <name>UpdateSession</name>
    <message>
        <location filename="../update/updatesession.cpp" line="+24"/>
        <source>Firmware Update</source>
        <translation>Mise à jour du firmware</translation>
    </message>
</context>
<context>
    <name>history</name>
    <message>
        <location filename="../app/historywindow.cpp" line="+59"/>
        <source>module seen</source>
        <translation>calculateur détecté</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>flash read</source>
        <translation>lecture flash</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>flash write</source>
        <translation>écriture flash</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>cable firmware update</source>
        <translation>mise à jour du firmware du câble</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>throttle test</source>
        <translation>test du papillon</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>recording</source>
        <translation>enregistrement</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>support log</source>
        <translation>journal d&apos;assistance</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>did not finish</source>
        <translation>non terminé</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>done</source>
        <translation>terminé</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>failed</source>
        <translation>échoué</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>canceled</source>
        <translation>annulé</translation>
    </message>
    <message>
        <location filename="../history/jobrecord.cpp" line="+49"/>
        <source>PASS</source>
        <translation>RÉUSSI</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>FAIL</source>
        <translation>ÉCHEC</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>NOT TESTED</source>
        <translation>NON TESTÉ</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Seen before: 1 job, last %1</source>
        <translation>Déjà vu&#xa0;: 1 intervention, la dernière le %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Seen before: %1 jobs, last %2</source>
        <translation>Déjà vu&#xa0;: %1 interventions, la dernière le %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>, throttle test %1</source>
        <translation>, test du papillon %1</translation>
    </message>
</context>
<context>
    <name>valvora::AboutDialog</name>
    <message>
        <location filename="../about/aboutdialog.cpp" line="+25"/>
        <source>Save support log…</source>
        <translation>Enregistrer le journal d&apos;assistance…</translation>
    </message>
</context>
<context>
    <name>valvora::CapturePanel</name>
    <message>
        <location filename="../chart/capturepanel.cpp" line="+60"/>
        <source>Chart</source>
        <translation>Graphique</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+89"/>
        <source>Record</source>
        <extracomment>Button: starts recording the live data into a CSV file</extracomment>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Stop recording</source>
        <translation>Arrêter l&apos;enregistrement</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Recording...</source>
        <translation>Enregistrement...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Saved as %1 in &lt;a href=&quot;%2&quot;&gt;%3&lt;/a&gt;</source>
        <translation>Enregistré sous %1 dans &lt;a href=&quot;%2&quot;&gt;%3&lt;/a&gt;</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Not recording</source>
        <translation>Pas d&apos;enregistrement</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Recording</source>
        <translation>Enregistrement</translation>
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
        <translation>réel [deg]</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>target [deg]</source>
        <translation>consigne [deg]</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>pedal [%]</source>
        <translation>pédale [%]</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>duty [%]</source>
        <translation>rapport cyclique [%]</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>current [A]</source>
        <translation>courant [A]</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>supply [V]</source>
        <translation>alimentation [V]</translation>
    </message>
    <message>
        <location line="+24"/>
        <location line="+246"/>
        <source>Live data chart</source>
        <translation>Graphique des données en direct</translation>
    </message>
    <message>
        <location line="-238"/>
        <source>time [s]</source>
        <extracomment>Axis title; s = seconds</extracomment>
        <translation>temps [s]</translation>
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
        <translation>Données en direct</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Open recording...</source>
        <translation>Ouvrir un enregistrement...</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Window:</source>
        <extracomment>How many seconds of data the chart shows at once</extracomment>
        <translation>Durée&#xa0;:</translation>
    </message>
    <message>
        <location line="+95"/>
        <source>Open recording</source>
        <translation>Ouvrir un enregistrement</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Recordings (*.csv);;All files (*)</source>
        <translation>Enregistrements (*.csv);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Reading %1...</source>
        <translation>Lecture de %1...</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Reading %1... %2 %</source>
        <translation>Lecture de&#xa0;%1...&#xa0;%2&#xa0;%</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>%1 not opened: %2</source>
        <translation>%1 non ouvert&#xa0;: %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Row %1 goes back in time.</source>
        <translation>La ligne %1 remonte dans le temps.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Recording %1</source>
        <translation>Enregistrement %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: %2 samples</source>
        <translation>%1&#xa0;: %2 échantillons</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: shown up to its last good row (%2 samples). %3</source>
        <translation>%1&#xa0;: affiché jusqu&apos;à sa dernière ligne valide (%2 échantillons). %3</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Resume</source>
        <translation>Reprendre</translation>
    </message>
</context>
<context>
    <name>valvora::HeadlessThrottleTest</name>
    <message>
        <location filename="../app/headlessthrottletest.cpp" line="+64"/>
        <source>the ETM was disconnected</source>
        <translation>l&apos;ETM a été déconnecté</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the cable was unplugged</source>
        <translation>le câble a été débranché</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>not tested to the end: %1</source>
        <translation>test non terminé&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>report %1, samples %2</source>
        <translation>rapport %1, échantillons %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>report not written: %1</source>
        <translation>rapport non écrit&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>no identified ETM on the cable</source>
        <translation>aucun ETM identifié sur le câble</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no interface cable found</source>
        <translation>aucun câble d&apos;interface trouvé</translation>
    </message>
</context>
<context>
    <name>valvora::HistoryWindow</name>
    <message>
        <location filename="../app/historywindow.cpp" line="-25"/>
        <source>Started (UTC)</source>
        <translation>Début (UTC)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Job</source>
        <translation>Intervention</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+105"/>
        <source>ETM serial</source>
        <translation>N° de série ETM</translation>
    </message>
    <message>
        <location line="-104"/>
        <source>Hardware</source>
        <translation>Matériel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SW 1</source>
        <translation>LOG 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SW 2</source>
        <translation>LOG 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Outcome</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Told</source>
        <translation>Message</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Workstation</source>
        <translation>Poste</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>Identification</source>
        <translation>Identification</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Module history</source>
        <translation>Historique des calculateurs</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>any</source>
        <extracomment>A date field left empty: no limit on the date</extracomment>
        <translation>toutes</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>all jobs</source>
        <translation>toutes les interventions</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Export CSV...</source>
        <translation>Exporter en CSV...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>from</source>
        <comment>dates</comment>
        <translation>du</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>to</source>
        <comment>dates</comment>
        <translation>au</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Show &amp;more</source>
        <translation>Afficher &amp;plus</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Open &amp;report</source>
        <translation>Ouvrir le &amp;rapport</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open re&amp;cording</source>
        <translation>Ouvrir l&apos;&amp;enregistrement</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open support &amp;log</source>
        <translation>Ouvrir le &amp;journal d&apos;assistance</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Searching...</source>
        <translation>Recherche...</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Newest %1 of %2 jobs</source>
        <translation>Les %1 plus récentes sur %2 interventions</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 jobs</source>
        <translation>%1 interventions</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Cannot open %1</source>
        <translation>Impossible d&apos;ouvrir %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Export the jobs shown</source>
        <translation>Exporter les interventions affichées</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 jobs saved to %2</source>
        <translation>%1 interventions enregistrées dans %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not saved: %1</source>
        <translation>Non enregistré&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>valvora::ImageCompareView</name>
    <message>
        <location filename="../app/imagecompareview.cpp" line="+23"/>
        <source>Compare image files</source>
        <translation>Comparer des fichiers image</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+1"/>
        <source>Image file %1</source>
        <translation>Fichier image %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Field</source>
        <translation>Champ</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>differs</source>
        <translation>diffère</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1 is kept. Choose another file with the arrows to compare it.</source>
        <translation>%1 est conservé. Choisissez un autre fichier avec les flèches pour le comparer.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 and %2 differ in %3 of %4 fields, marked.</source>
        <translation>%1 et %2 diffèrent sur %3 des %4 champs (marqués).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 and %2 hold equal records.</source>
        <translation>%1 et %2 contiennent les mêmes enregistrements.</translation>
    </message>
</context>
<context>
    <name>valvora::MainWindow</name>
    <message>
        <location filename="../app/mainwindow_diagnostics.cpp" line="+122"/>
        <source>the ETM was disconnected</source>
        <translation>l&apos;ETM a été déconnecté</translation>
    </message>
    <message>
        <location filename="../app/mainwindow_language.cpp" line="+19"/>
        <source>The language changes at the next start.</source>
        <translation>La langue change au prochain démarrage.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Language</source>
        <translation>&amp;Langue</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>System</source>
        <comment>language</comment>
        <extracomment>The menu entry that follows the desktop&apos;s language</extracomment>
        <translation>Système</translation>
    </message>
    <message>
        <location filename="../app/mainwindow_link.cpp" line="+59"/>
        <source>UPDATE MODE !</source>
        <translation>MODE MISE À JOUR&#xa0;!</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>device removed</source>
        <translation>appareil retiré</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the cable was unplugged</source>
        <translation>le câble a été débranché</translation>
    </message>
    <message>
        <location filename="../app/mainwindow_programming.cpp" line="+54"/>
        <source>Please do not disconnect ETM during programming proccess.
ETM can be damaged permanentely if programming process is interupted !

</source>
        <translation>Ne débranchez pas l&apos;ETM pendant la programmation.
L&apos;ETM peut être endommagé définitivement si la programmation est interrompue&#xa0;!

</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>   Warning !!!</source>
        <translation>   Attention&#xa0;!!!</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Read the ETM into a new image file first (backup)</source>
        <translation>Lire d&apos;abord l&apos;ETM dans un nouveau fichier image (sauvegarde)</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Image for other hardware</source>
        <translation>Image pour un autre matériel</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Compare...</source>
        <extracomment>Button: compares the records of two image files on the SD card</extracomment>
        <translation>Comparer...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Keep the shown image file&apos;s records and compare the files chosen next with them</source>
        <translation>Garder les enregistrements du fichier image affiché et y comparer les fichiers choisis ensuite</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Write not verified</source>
        <translation>Écriture non vérifiée</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>ETM in programming mode</source>
        <translation>ETM en mode programmation</translation>
    </message>
    <message>
        <location filename="../app/mainwindow_safety.cpp" line="+70"/>
        <source>Flash write not started</source>
        <translation>Écriture flash non démarrée</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Low supply voltage</source>
        <translation>Tension d&apos;alimentation basse</translation>
    </message>
    <message>
        <location line="+33"/>
        <location line="+15"/>
        <source>Save support log</source>
        <translation>Enregistrer le journal d&apos;assistance</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Text files (*.txt)</source>
        <translation>Fichiers texte (*.txt)</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Support log</source>
        <translation>Journal d&apos;assistance</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The support log could not be saved: %1</source>
        <translation>Le journal d&apos;assistance n&apos;a pas pu être enregistré&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Support log saved as
%1</source>
        <translation>Journal d&apos;assistance enregistré sous
%1</translation>
    </message>
    <message>
        <location filename="../app/mainwindow_history.cpp" line="+49"/>
        <source>&amp;Tools</source>
        <translation>&amp;Outils</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;History...</source>
        <translation>&amp;Historique...</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>History...</source>
        <translation>Historique...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The jobs done on this module, and on others</source>
        <translation>Les interventions sur ce calculateur et sur les autres</translation>
    </message>
</context>
<context>
    <name>valvora::ThrottleBench</name>
    <message>
        <location filename="../app/throttlebench.cpp" line="+54"/>
        <source>%1 not written, nothing tested: %2</source>
        <translation>%1 non écrit, rien n&apos;a été testé&#xa0;: %2</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>no interface cable found</source>
        <translation>aucun câble d&apos;interface trouvé</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>summary: %1 modules tested, %2 passed, %3 failed, %4 not tested</source>
        <translation>bilan&#xa0;: %1 calculateurs testés, %2 réussis, %3 en échec, %4 non testés</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>results not written: %1</source>
        <translation>résultats non écrits&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>valvora::ThrottleTestLauncher</name>
    <message>
        <location filename="../app/throttletestlauncher.cpp" line="+17"/>
        <source>Throttle test</source>
        <translation>Test du papillon</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Waiting for the next module...</source>
        <translation>Attente du calculateur suivant...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Test next module</source>
        <translation>Tester le suivant</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Saved in %1:
%2 (report), %3 (samples)</source>
        <translation>Enregistré dans %1&#xa0;:
%2 (rapport), %3 (échantillons)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Report not saved: %1</source>
        <translation>Rapport non enregistré&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>
This series: %1 modules tested, %2 passed, %3 failed</source>
        <translation>
Cette série&#xa0;: %1 calculateurs testés, %2 réussis, %3 en échec</translation>
    </message>
</context>
<context>
    <name>valvora::ThrottleTestWindow</name>
    <message>
        <location filename="../throttletest/throttletestwindow.cpp" line="+66"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open report</source>
        <translation>Ouvrir le rapport</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Print...</source>
        <translation>Imprimer...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Throttle test</source>
        <translation>Test du boîtier papillon</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Test next module</source>
        <translation>Tester le suivant</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Check</source>
        <translation>Contrôle</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Measured</source>
        <translation>Mesuré</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Limit</source>
        <translation>Limite</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Browse...</source>
        <translation>Parcourir...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Job number</source>
        <translation>N° d&apos;ordre de réparation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Customer</source>
        <translation>Client</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vehicle (VIN)</source>
        <translation>Véhicule (VIN)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Technician</source>
        <translation>Technicien</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Workshop</source>
        <translation>Atelier</translation>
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
        <translation>Logo de l&apos;atelier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Images (*.png *.jpg *.jpeg *.bmp *.svg)</source>
        <translation>Images (*.png *.jpg *.jpeg *.bmp *.svg)</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Not printed: %1</source>
        <translation>Non imprimé&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
</context>
<context>
    <name>valvora::UpdateDialog</name>
    <message>
        <location filename="../update/updatedialog.cpp" line="+67"/>
        <source>Update Files (*.etm *.update);;Update Files (*.etm);;Update Files (*.update)</source>
        <translation>Fichiers de mise à jour (*.etm *.update);;Fichiers de mise à jour (*.etm);;Fichiers de mise à jour (*.update)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Open Firmware Update File</source>
        <translation>Ouvrir un fichier de mise à jour du firmware</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>The cable&apos;s firmware is being updated.
Leaving now stops the update and leaves the cable&apos;s firmware incomplete until the update is run again.

Leave anyway?</source>
        <translation>Le firmware du câble est en cours de mise à jour.
Quitter maintenant arrête la mise à jour et laisse le firmware du câble incomplet jusqu&apos;à ce que la mise à jour soit relancée.

Quitter quand même&#xa0;?</translation>
    </message>
</context>
</TS>
