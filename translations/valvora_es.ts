<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AboutDialog</name>
    <message>
        <location filename="../forms/aboutdialog.ui" line="+32"/>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;v 2.1&lt;br/&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Valvora project — workshop tools&lt;/span&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;a href=&quot;mailto:support@valvora.example.com&quot;&gt;&lt;span style=&quot; font-size:10pt; text-decoration: underline; color:#0000ff;&quot;&gt;support@valvora.example.com&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;v 2.1&lt;br/&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;span style=&quot; font-size:10pt;&quot;&gt;Proyecto Valvora — herramientas de taller&lt;/span&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;a href=&quot;mailto:support@valvora.example.com&quot;&gt;&lt;span style=&quot; font-size:10pt; text-decoration: underline; color:#0000ff;&quot;&gt;support@valvora.example.com&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../app/commandline.cpp" line="+18"/>
        <source>Service tool for electronic throttle modules, through their interface cable on a serial port.</source>
        <translation>Herramienta de servicio para centralitas electrónicas de mariposa, a través de su cable de interfaz en un puerto serie.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>--%1 needs a file name</source>
        <translation>--%1 necesita un nombre de archivo</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Look for the interface cable on PATH only (repeat for more than one port), as the environment variable VALVORA_PORTS does. With --throttle-test and more than one: a test on each at once.</source>
        <translation>Buscar el cable de interfaz solo en PATH (repítalo para más de un puerto), como hace la variable de entorno VALVORA_PORTS. Con --throttle-test y más de uno: una prueba en cada uno a la vez.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>--port needs a device path</source>
        <translation>--port necesita la ruta de un dispositivo</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Try the program without hardware: start the virtual interface cable and connect to it.</source>
        <translation>Probar el programa sin hardware: iniciar el cable de interfaz virtual y conectarse a él.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Forget the window position and the folders last used, then start.</source>
        <translation>Olvidar la posición de la ventana y las últimas carpetas usadas, y después iniciar.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Test the connected throttle module without a window: print each check and the verdict. Needs --report.</source>
        <translation>Probar la centralita de mariposa conectada sin ventana: mostrar cada comprobación y el veredicto. Requiere --report.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>With --throttle-test: write the report to FILE (PDF); the samples go beside it as CSV.</source>
        <translation>Con --throttle-test: escribir el informe en FILE (PDF); las muestras se guardan a su lado como CSV.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>With --throttle-test: the test&apos;s limits from FILE instead of the defaults.</source>
        <translation>Con --throttle-test: los límites de la prueba se toman de FILE en lugar de los predeterminados.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>With --throttle-test: test at once on every port where a cable answers, each module with its own report.</source>
        <translation>Con --throttle-test: probar a la vez en cada puerto donde responda un cable, cada centralita con su propio informe.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>With --throttle-test: after each module wait for the next to be plugged in and test it too, until Ctrl+C; then print a summary.</source>
        <translation>Con --throttle-test: tras cada centralita, esperar a que se conecte la siguiente y probarla también, hasta Ctrl+C; después mostrar un resumen.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>With --throttle-test: write the results to FILE as JSON (docs/throttle-results.md); - for standard output.</source>
        <translation>Con --throttle-test: escribir los resultados en FILE como JSON (docs/throttle-results.md); - para la salida estándar.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Keep the module history in the shared PostgreSQL store at URL (postgresql://user@host/db) as well; records wait on this workstation while it cannot be reached. The password comes from ~/.pgpass.</source>
        <translation>Guardar también el historial de centralitas en el almacén PostgreSQL compartido en URL (postgresql://user@host/db); los registros esperan en este puesto de trabajo mientras no se pueda acceder a él. La contraseña se toma de ~/.pgpass.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>--history needs a postgresql:// address</source>
        <translation>--history necesita una dirección postgresql://</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--history takes no password: put it in ~/.pgpass</source>
        <translation>--history no admite contraseña: póngala en ~/.pgpass</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>--demo brings its own cable and takes no --port</source>
        <translation>--demo trae su propio cable y no admite --port</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--throttle-test runs on a real cable and takes no --demo</source>
        <translation>--throttle-test funciona con un cable real y no admite --demo</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--throttle-test needs --report FILE</source>
        <translation>--throttle-test necesita --report FILE</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--report and --limits go with --throttle-test</source>
        <translation>--report y --limits van con --throttle-test</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--all-ports, --repeat and --json go with --throttle-test</source>
        <translation>--all-ports, --repeat y --json van con --throttle-test</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--all-ports takes no --port</source>
        <translation>--all-ports no admite --port</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The window was closed. With --throttle-test: PASS, every check passed.</source>
        <translation>Se cerró la ventana. Con --throttle-test: PASS, todas las comprobaciones superadas.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The demo&apos;s cable could not start. With --throttle-test: FAIL, at least one check failed.</source>
        <translation>No se pudo iniciar el cable de la demo. Con --throttle-test: FAIL, al menos una comprobación falló.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The command line or the limits file is wrong. With --throttle-test also: NOT TESTED, the run was refused or cut short (supply, unplug, lost ETM).</source>
        <translation>La línea de comandos o el archivo de límites no es válido. Con --throttle-test también: NOT TESTED, la prueba se rechazó o se interrumpió (alimentación, desconexión, centralita perdida).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>With --throttle-test: no cable or no identified ETM within 10 s; with several cables or --repeat, no module tested at all. Else several modules exit with the worst: 4, then 1, then 2, then 0.</source>
        <translation>Con --throttle-test: ningún cable o ninguna centralita identificada en 10 s; con varios cables o --repeat, ninguna centralita probada. Si no, con varias centralitas se sale con el peor: 4, luego 1, luego 2, luego 0.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>With --throttle-test: the report could not be written. A missing or unwritable folder is found before the test, and nothing is driven.</source>
        <translation>Con --throttle-test: no se pudo escribir el informe. Una carpeta inexistente o sin permiso de escritura se detecta antes de la prueba, y no se acciona nada.</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Show this help and exit.</source>
        <translation>Mostrar esta ayuda y salir.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Show the version and exit.</source>
        <translation>Mostrar la versión y salir.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Usage:</source>
        <translation>Uso:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  or:</source>
        <translation>  o:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Options:</source>
        <translation>Opciones:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Exit status:</source>
        <translation>Estado de salida:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.
</source>
        <translation>%1: %2
Pruebe &apos;%1 --help&apos; para más información.
</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argumento inesperado &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>FirmwareTransfer</name>
    <message>
        <location filename="../update/firmwaretransfer.cpp" line="+16"/>
        <source>Update error ! (0x02)</source>
        <translation>¡Error de actualización! (0x02)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Update error ! (0x03)</source>
        <translation>¡Error de actualización! (0x03)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Update Successful !</source>
        <translation>¡Actualización correcta!</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the update file was closed</source>
        <translation>se cerró el archivo de actualización</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the update file changed</source>
        <translation>el archivo de actualización cambió</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the update file could not be read</source>
        <translation>no se pudo leer el archivo de actualización</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the connection to the cable was lost</source>
        <translation>se perdió la conexión con el cable</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The firmware update did not finish:
%1.
Run the update again.</source>
        <translation>La actualización del firmware no terminó:
%1.
Vuelva a ejecutar la actualización.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <location filename="../app/main.cpp" line="+113"/>
        <source>Valvora demo</source>
        <translation>Demo de Valvora</translation>
    </message>
    <message>
        <location line="+20"/>
        <source> — Demo with a virtual cable</source>
        <translation> — Demo con un cable virtual</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../forms/mainwindow.ui" line="+35"/>
        <source>Valvora ETM Service</source>
        <translation>Valvora – Servicio de ETM</translation>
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
        <translation>N.º de pieza de hardware</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Diagnostic software number</source>
        <translation>N.º de software de diagnóstico</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Software part number 1 + start addr.</source>
        <translation>N.º de pieza de software 1 + dir. inicio</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Software part number 2 + start addr.</source>
        <translation>N.º de pieza de software 2 + dir. inicio</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Serial number</source>
        <translation>N.º de serie</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Status</source>
        <extracomment>Tab: the module&apos;s fault flags</extracomment>
        <translation>Estado</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Position Sensor 1 fault</source>
        <translation>Fallo sensor de posición 1</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Position Sensor 2 fault</source>
        <translation>Fallo sensor de posición 2</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>TPS1 or TPS2 fault</source>
        <translation>Fallo TPS1 o TPS2</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>ETM Spring Fault</source>
        <translation>Fallo del muelle ETM</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>High Friction Fault</source>
        <translation>Fallo por fricción alta</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Actuator current fault</source>
        <translation>Fallo de corriente del actuador</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Actuator open circuit</source>
        <translation>Actuador en circuito abierto</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>PWM Control from ECM</source>
        <translation>Control PWM desde ECM</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>ETM &lt;-&gt; ECM CAN comm.</source>
        <translation>Com. CAN ETM &lt;-&gt; ECM</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>CAN Bus fault</source>
        <translation>Fallo bus CAN</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Live Data</source>
        <translation>Datos en vivo</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Position Sensor 1</source>
        <translation>Sensor de posición 1</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Position Sensor 2</source>
        <translation>Sensor de posición 2</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>TPS1 &amp; TPS2 difference</source>
        <translation>Diferencia TPS1 y TPS2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>APP Sensor</source>
        <translation>Sensor APP</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Actual angle</source>
        <translation>Ángulo real</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Target angle</source>
        <translation>Ángulo objetivo</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Analog input</source>
        <translation>Entrada analógica</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Supply voltage</source>
        <translation>Tensión de alimentación</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Actuator current</source>
        <translation>Corriente del actuador</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>ETM CONTROL</source>
        <extracomment>Tab: driving the throttle plate by hand</extracomment>
        <translation>CONTROL ETM</translation>
    </message>
    <message>
        <location line="+97"/>
        <source>OFF</source>
        <extracomment>Button: switches the throttle drive off</extracomment>
        <translation>APAGAR</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Fine Step</source>
        <extracomment>Slider step for driving the throttle plate</extracomment>
        <translation>Paso fino</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Coarse Step</source>
        <extracomment>Slider step for driving the throttle plate</extracomment>
        <translation>Paso grueso</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Programming</source>
        <translation>Programación</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Select file</source>
        <extracomment>Label above the arrows that choose an image file on the SD card</extracomment>
        <translation>Elegir archivo</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>File 0 of 0</source>
        <translation>Archivo 0 de 0</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>READ Flash</source>
        <extracomment>Button: reads the module&apos;s flash memory into a new image file on the cable&apos;s SD card</extracomment>
        <translation>LEER Flash</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>WRITE Flash</source>
        <extracomment>Button: writes the selected image file from the SD card into the module&apos;s flash memory</extracomment>
        <translation>ESCRIBIR Flash</translation>
    </message>
    <message>
        <location line="+110"/>
        <source>ETM cable not connected</source>
        <translation>Cable ETM no conectado</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Battery voltage: xx Volts</source>
        <extracomment>Placeholder before the first reading; the program replaces it</extracomment>
        <translation>Tensión de batería: xx voltios</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>ETM not connected</source>
        <translation>ETM no conectada</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Update</source>
        <extracomment>Button: updates the interface cable&apos;s firmware</extracomment>
        <translation>Actualizar</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <location filename="../diagnostics/commcycle.cpp" line="+145"/>
        <source>File %1 of %2</source>
        <translation>Archivo %1 de %2</translation>
    </message>
    <message>
        <location line="+15"/>
        <location filename="../session/flashcoordinator.cpp" line="+567"/>
        <source>ETM Flash read successful</source>
        <translation>Flash de la ETM leída correctamente</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>File written in the last possition</source>
        <translation>Archivo escrito en la última posición</translation>
    </message>
    <message>
        <location filename="../diagnostics/replies.cpp" line="+67"/>
        <source>ETM cable not connected</source>
        <translation>Cable ETM no conectado</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>OBD II cable connected</source>
        <translation>Cable OBD II conectado</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Battery voltage: %1 Volts</source>
        <translation>Tensión de batería: %L1 voltios</translation>
    </message>
    <message>
        <location filename="../diagnostics/replies.h" line="+20"/>
        <source>ETM6 cable connected</source>
        <translation>Cable ETM6 conectado</translation>
    </message>
    <message>
        <location filename="../diagnostics/statusbyte.cpp" line="+12"/>
        <source>ETM connected</source>
        <translation>ETM conectada</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ETM not connected</source>
        <translation>ETM no conectada</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>ETM Boot mode</source>
        <translation>ETM en modo de arranque</translation>
    </message>
    <message>
        <location filename="../diagnostics/statusbyte.h" line="+23"/>
        <source>READ Flash</source>
        <translation>LEER Flash</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CANCEL</source>
        <translation>CANCELAR</translation>
    </message>
    <message>
        <location filename="../diagnostics/statusview.cpp" line="+31"/>
        <source>FAULT</source>
        <translation>FALLO</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+13"/>
        <location line="+6"/>
        <source>NO</source>
        <translation>NO</translation>
    </message>
    <message>
        <location line="-9"/>
        <location line="+12"/>
        <source>YES</source>
        <translation>SÍ</translation>
    </message>
    <message>
        <location filename="../link/discovery.cpp" line="+11"/>
        <source>Device not connected !</source>
        <translation>¡Dispositivo no conectado!</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Device connected ! Serial no.: %1</source>
        <translation>¡Dispositivo conectado! N.º de serie: %1</translation>
    </message>
    <message>
        <location filename="../programming/flashjob.cpp" line="+11"/>
        <source>The ETM does not answer: if nothing follows, the job is ended after 20 s.</source>
        <translation>La ETM no responde: si no hay respuesta, el trabajo termina a los 20 s.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The ETM holds an incomplete image and must be written before it can run.</source>
        <translation>La ETM contiene una imagen incompleta y debe escribirse antes de funcionar.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The ETM is in programming mode: the write started here did not finish, and the ETM holds an incomplete image.

OK writes the image that write was writing, %1:
%2

The image could not be checked against the ETM&apos;s hardware: in programming mode the ETM cannot identify itself.

Cancel leaves programming mode without writing. Nothing is sent to the ETM before you answer.</source>
        <translation>El ETM está en modo de programación: la escritura iniciada aquí no terminó, y el ETM contiene una imagen incompleta.

Aceptar escribe la imagen que esa escritura estaba escribiendo, %1:
%2

No se pudo comprobar la imagen con el hardware del ETM: en modo de programación el ETM no puede identificarse.

Cancelar sale del modo de programación sin escribir. No se envía nada al ETM antes de que responda.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The ETM is in programming mode: an earlier write did not finish, and the ETM holds an incomplete image.

Valvora cannot know which image was being written: it was not started in this run of the program. OK writes the image selected now, %1; write it only if it is the right image for this ETM:
%2

The image could not be checked against the ETM&apos;s hardware: in programming mode the ETM cannot identify itself.

Cancel leaves programming mode without writing. Nothing is sent to the ETM before you answer.</source>
        <translation>El ETM está en modo de programación: una escritura anterior no terminó, y el ETM contiene una imagen incompleta.

Valvora no puede saber qué imagen se estaba escribiendo: la escritura no se inició en esta ejecución del programa. Aceptar escribe la imagen seleccionada ahora, %1; escríbala solo si es la imagen correcta para este ETM:
%2

No se pudo comprobar la imagen con el hardware del ETM: en modo de programación el ETM no puede identificarse.

Cancelar sale del modo de programación sin escribir. No se envía nada al ETM antes de que responda.</translation>
    </message>
    <message>
        <location line="+149"/>
        <source>Flash read failed: no progress for 20 s. Read again.</source>
        <translation>Error al leer la flash: sin avance durante 20 s. Vuelva a leer.</translation>
    </message>
    <message>
        <location filename="../programming/flashrules.cpp" line="+28"/>
        <source>The selected image was read from an ETM of hardware part number %1, but this ETM is hardware part number %2.

Software made for other hardware can leave the ETM unable to start, or make it drive the throttle plate wrongly; the module may then have to be replaced.

OK writes this image all the same. Cancel writes nothing.</source>
        <translation>La imagen elegida se leyó de una ETM con número de pieza de hardware %1, pero esta ETM tiene el número de pieza de hardware %2.

Un software hecho para otro hardware puede impedir que la ETM arranque o hacer que accione mal la mariposa; entonces puede que haya que sustituir el módulo.

Aceptar escribe esta imagen de todos modos. Cancelar no escribe nada.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Hardware: %1
Diagnostic software: %2
Software 1: %3
Software 2: %4</source>
        <translation>Hardware: %1
Software de diagnóstico: %2
Software 1: %3
Software 2: %4</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Write verified: the ETM reports the image&apos;s software (SW1 %1, SW2 %2).</source>
        <translation>Escritura verificada: la ETM indica el software de la imagen (SW1 %1, SW2 %2).</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The write has ended, but the ETM does not report the image&apos;s software.

The ETM reports:
%1

The image holds:
%2

Write the image again. If this persists, the SD card or the image file may be damaged.</source>
        <translation>La escritura ha terminado, pero la ETM no indica el software de la imagen.

La ETM indica:
%1

La imagen contiene:
%2

Vuelva a escribir la imagen. Si persiste, puede que la tarjeta SD o el archivo de imagen estén dañados.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The write could not be verified: the ETM did not answer in normal mode within 20 s of the write&apos;s end.</source>
        <translation>No se pudo verificar la escritura: la ETM no respondió en modo normal en los 20 s siguientes al final de la escritura.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The write could not be verified: not all of the image&apos;s records were read.</source>
        <translation>No se pudo verificar la escritura: no se leyeron todos los registros de la imagen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The information of this image file could not be read.</source>
        <translation>No se pudo leer la información de este archivo de imagen.</translation>
    </message>
    <message>
        <location filename="../session/flashcoordinator.cpp" line="-471"/>
        <source>Flash read started.</source>
        <translation>Lectura de la flash iniciada.</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+9"/>
        <source>Flash reading canceled !</source>
        <translation>¡Lectura de la flash cancelada!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Nothing written: the backup read was canceled.</source>
        <translation>Nada escrito: se canceló la lectura de respaldo.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The backup is still being made: the write follows it.</source>
        <translation>La copia de respaldo aún se está haciendo: la escritura viene después.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Writing an image made for other hardware, as confirmed: the image is for hardware %1, the ETM is %2.</source>
        <translation>Escribiendo una imagen hecha para otro hardware, según lo confirmado: la imagen es para el hardware %1, la ETM es %2.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Nothing written: the image is for hardware %1, the ETM is %2.</source>
        <translation>Nada escrito: la imagen es para el hardware %1, la ETM es %2.</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Backup first: the ETM is read into a new image file before image file %1 is written.</source>
        <translation>Primero el respaldo: la ETM se lee en un nuevo archivo de imagen antes de escribir el archivo de imagen %1.</translation>
    </message>
    <message>
        <location line="-164"/>
        <source>image file %1 of %2</source>
        <translation>archivo de imagen %1 de %2</translation>
    </message>
    <message>
        <location line="+189"/>
        <source>Nothing written: the backup in %1 does not hold the ETM&apos;s identification. Read the ETM again before writing.</source>
        <translation>Nada escrito: el respaldo en %1 no contiene la identificación de la ETM. Vuelva a leer la ETM antes de escribir.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Backup made: %1 holds the ETM&apos;s image (hardware %2, SW1 %3, SW2 %4).</source>
        <translation>Respaldo hecho: %1 contiene la imagen de la ETM (hardware %2, SW1 %3, SW2 %4).</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Nothing written: image file %1 no longer holds the image chosen. Choose the image again.</source>
        <translation>Nada escrito: el archivo de imagen %1 ya no contiene la imagen elegida. Vuelva a elegir la imagen.</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Nothing written: the backup read ended, but no new image file is on the SD card.</source>
        <translation>Nada escrito: la lectura de respaldo terminó, pero no hay ningún archivo de imagen nuevo en la tarjeta SD.</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>Nothing written: the cable was disconnected before the backup was checked.</source>
        <translation>Nada escrito: el cable se desconectó antes de comprobar el respaldo.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Nothing written: the information of image file %1 could not be read to check the backup.</source>
        <translation>Nada escrito: no se pudo leer la información del archivo de imagen %1 para comprobar el respaldo.</translation>
    </message>
    <message>
        <location line="+74"/>
        <location line="+2"/>
        <source>Flash write successful !</source>
        <translation>¡Flash escrita correctamente!</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>The ETM does not report the image&apos;s software after the write.</source>
        <translation>Tras la escritura, la ETM no indica el software de la imagen.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Nothing written: without a backup of the ETM, image file %1 was not written.</source>
        <translation>Nada escrito: sin un respaldo de la ETM, el archivo de imagen %1 no se escribió.</translation>
    </message>
    <message>
        <location filename="../link/lowlatency.cpp" line="+31"/>
        <source>about %1 s</source>
        <translation>unos %L1 s</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>about a minute</source>
        <translation>alrededor de un minuto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 minutes</source>
        <translation>unos %L1 minutos</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1: the USB-serial adapter&apos;s latency timer is %2 ms, so replies may wait up to %2 ms: the firmware update will take %3. A udev rule that sets the adapter&apos;s latency_timer to 1 mends it (see the README).</source>
        <translation>%1: el temporizador de latencia del adaptador USB-serie está en %2 ms, así que las respuestas pueden esperar hasta %2 ms: la actualización de firmware tardará %3. Una regla udev que ponga el latency_timer del adaptador a 1 lo corrige (véase el README).</translation>
    </message>
    <message>
        <location filename="../link/portdiagnosis.cpp" line="+29"/>
        <source>%1: no permission to open it. Your user must be in the dialout group: run  sudo usermod -aG dialout &quot;$USER&quot;  and then log out and in again.</source>
        <translation>%1: sin permiso para abrirlo. Su usuario debe pertenecer al grupo dialout: ejecute  sudo usermod -aG dialout &quot;$USER&quot;  y luego cierre la sesión y vuelva a entrar.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1: no permission to open it. The device belongs to the group &quot;%2&quot;: your user must be a member of it (then log out and in again), or ask whoever set up the device.</source>
        <translation>%1: sin permiso para abrirlo. El dispositivo pertenece al grupo «%2»: su usuario debe ser miembro (y después cerrar la sesión y volver a entrar), o pregunte a quien configuró el dispositivo.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: no permission to open it.</source>
        <translation>%1: sin permiso para abrirlo.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 is in use by another program: %2. Close that program and the cable is found again.</source>
        <translation>%1 está en uso por otro programa: %2. Cierre ese programa y el cable se encontrará de nuevo.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 is in use by another program. Close that program and the cable is found again.</source>
        <translation>%1 está en uso por otro programa. Cierre ese programa y el cable se encontrará de nuevo.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 went away while it was being opened: check the cable&apos;s plug.</source>
        <translation>%1 desapareció mientras se abría: compruebe el conector del cable.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 could not be opened.</source>
        <translation>No se pudo abrir %1.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 could not be opened: %2</source>
        <translation>No se pudo abrir %1: %2</translation>
    </message>
    <message>
        <location filename="../programming/supplyguard.cpp" line="+25"/>
        <source>No battery voltage has been read yet.

A flash write needs a steady supply of 12 to 14.5 V: a write that loses power half-way leaves an ETM that does not start.

Connect a battery charger or a bench supply, check the cable&apos;s supply connection, and try again.</source>
        <translation>Aún no se ha leído la tensión de batería.

Escribir la flash necesita una alimentación estable de 12 a 14,5 V: una escritura que pierde la alimentación a mitad deja una ETM que no arranca.

Conecte un cargador de batería o una fuente de alimentación de banco, compruebe la conexión de alimentación del cable y vuelva a intentarlo.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The battery voltage reads %1 V.

A flash write needs a steady supply of 12 to 14.5 V: a write that loses power half-way leaves an ETM that does not start.

Connect a battery charger or a bench supply, check the cable&apos;s supply connection, and try again.</source>
        <translation>La tensión de batería es de %L1 V.

Escribir la flash necesita una alimentación estable de 12 a 14,5 V: una escritura que pierde la alimentación a mitad deja una ETM que no arranca.

Conecte un cargador de batería o una fuente de alimentación de banco, compruebe la conexión de alimentación del cable y vuelva a intentarlo.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The battery voltage is low: %1 V.

A flash write needs a steady supply of 12 to 14.5 V. If the voltage drops further during the write, the ETM may be left unable to start.

Connect a battery charger or a bench supply if you can. Write anyway?</source>
        <translation>La tensión de batería es baja: %L1 V.

Escribir la flash necesita una alimentación estable de 12 a 14,5 V. Si la tensión baja más durante la escritura, la ETM puede quedar sin poder arrancar.

Conecte un cargador de batería o una fuente de alimentación de banco si puede. ¿Escribir de todos modos?</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>WARNING: the supply has dropped to %1 V during the write. Do not disconnect anything; connect a charger or bench supply now.</source>
        <translation>ADVERTENCIA: la alimentación ha bajado a %L1 V durante la escritura. No desconecte nada; conecte ahora un cargador o una fuente de banco.</translation>
    </message>
    <message>
        <location filename="../programming/flashprogramming.cpp" line="+31"/>
        <source>Device ID: %1</source>
        <translation>ID de dispositivo: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Device ID: unknown</source>
        <translation>ID de dispositivo: desconocido</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Flash Chip ID.: %1</source>
        <translation>ID del chip flash: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Manufacturer ST</source>
        <translation>Fabricante ST</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Manufacturer AMD</source>
        <translation>Fabricante AMD</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Bootloader ver.: %1</source>
        <translation>Versión del cargador de arranque: %1</translation>
    </message>
    <message>
        <location filename="../programming/imagecompare.cpp" line="+18"/>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Diagnostic software</source>
        <translation>Software de diagnóstico</translation>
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
        <translation>Fecha de lectura</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>hardware</source>
        <translation>hardware</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>diagnostic software</source>
        <translation>software de diagnóstico</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>software 1</source>
        <translation>software 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>software 2</source>
        <translation>software 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>reading date</source>
        <translation>fecha de lectura</translation>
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
        <translation>Archivo de imagen %1 comparado con el archivo de imagen %2: sus registros son iguales.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Image file %1 compared with image file %2: they differ in %3.</source>
        <translation>Archivo de imagen %1 comparado con el archivo de imagen %2: difieren en %3.</translation>
    </message>
</context>
<context>
    <name>ThrottleCheck</name>
    <message>
        <location filename="../throttletest/throttlechecks.cpp" line="+45"/>
        <source>%1 to %2 %3</source>
        <translation>%L1 a %L2 %3</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Check the motor circuit (connector, wiring, motor): no current flows and the plate does not move</source>
        <translation>Revisar el circuito del motor (conector, cableado, motor): no circula corriente y la mariposa no se mueve</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Replace the throttle body: the plate is jammed; it does not move although %1 A flows</source>
        <translation>Sustituir el cuerpo de mariposa: la mariposa está agarrotada; no se mueve aunque circulan %L1 A</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>a gap in sampling: between %1 and %2 ms</source>
        <translation>un hueco en el muestreo: entre %L1 y %L2 ms</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>the plate jumped %1 deg at once at %2 deg: no time to measure</source>
        <translation>la mariposa saltó %L1 deg de golpe a %L2 deg: no hay tiempo que medir</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 ms is faster than a plate moves</source>
        <translation>%L1 ms es más rápido de lo que se mueve una mariposa</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>step %1 (%2 to %3 %)</source>
        <translation>escalón %1 (%L2 a %L3 %)</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>PASS</source>
        <translation>APTO</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>FAIL</source>
        <translation>NO APTO</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>NOT TESTED</source>
        <translation>SIN PROBAR</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Supply</source>
        <translation>Alimentación</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+19"/>
        <location line="+474"/>
        <source>no reading</source>
        <translation>sin lectura</translation>
    </message>
    <message>
        <location line="-485"/>
        <source>Not a fault of the module: bring the supply within %1 and test again</source>
        <translation>No es un fallo del módulo: lleve la alimentación a %1 y vuelva a probar</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Signal range</source>
        <translation>Rango de señal</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>TPS1 %1, TPS2 %2</source>
        <translation>TPS1 %1, TPS2 %2</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Check the sensor wiring (supply, ground, signal), then replace the throttle body: TPS1 and TPS2 read outside %1</source>
        <translation>Revisar el cableado de los sensores (alimentación, masa, señal) y luego sustituir el cuerpo de mariposa: TPS1 y TPS2 leen fuera de %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Check the sensor wiring (supply, ground, signal), then replace the throttle body: %1 reads outside %2</source>
        <translation>Revisar el cableado de los sensores (alimentación, masa, señal) y luego sustituir el cuerpo de mariposa: %1 lee fuera de %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Sensor agreement</source>
        <translation>Concordancia de sensores</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>apart by up to %1 % of travel</source>
        <translation>diferencia de hasta %L1 % del recorrido</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+164"/>
        <location line="+54"/>
        <source>no sweep</source>
        <translation>sin barrido</translation>
    </message>
    <message>
        <location line="-194"/>
        <source>%1 deg apart (%2 %), at most %3 mV apart in the sweep</source>
        <translation>%L1 deg de diferencia (%L2 %), como mucho %L3 mV de diferencia en el barrido</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1: shorted together (within %2 mV)</source>
        <translation>%1: en cortocircuito entre sí (dentro de %L2 mV)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Check the sensor wiring for a short between the two signal lines, then replace the throttle body: TPS1 and TPS2 carry one signal</source>
        <translation>Revisar el cableado de los sensores por un cortocircuito entre las dos líneas de señal y luego sustituir el cuerpo de mariposa: TPS1 y TPS2 llevan una sola señal</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Replace the throttle body: TPS1 and TPS2 disagree by %1 deg; the readings do not tell which sensor is at fault</source>
        <translation>Sustituir el cuerpo de mariposa: TPS1 y TPS2 difieren en %L1 deg; las lecturas no indican qué sensor falla</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Replace the throttle body: %1 reads %2 mV off its curve at rest, %3 follows it</source>
        <translation>Sustituir el cuerpo de mariposa: %1 lee %L2 mV fuera de su curva en reposo, %3 la sigue</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 at TPS1 %2 deg</source>
        <translation>%1 con TPS1 a %L2 deg</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Smooth sweep</source>
        <translation>Barrido uniforme</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>jump up to %1 deg, reversal up to %2 deg</source>
        <translation>salto de hasta %L1 deg, retroceso de hasta %L2 deg</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 jumps %2 deg at %3 deg (%4 mV), sweeping up</source>
        <translation>%1 salta %L2 deg a %L3 deg (%L4 mV), en el barrido de subida</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 jumps %2 deg at %3 deg (%4 mV), sweeping down</source>
        <translation>%1 salta %L2 deg a %L3 deg (%L4 mV), en el barrido de bajada</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 goes back %2 deg at %3 deg (%4 mV), sweeping up</source>
        <translation>%1 retrocede %L2 deg a %L3 deg (%L4 mV), en el barrido de subida</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 goes back %2 deg at %3 deg (%4 mV), sweeping down</source>
        <translation>%1 retrocede %L2 deg a %L3 deg (%L4 mV), en el barrido de bajada</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>%1 % of the sweep up</source>
        <translation>%L1 % del barrido de subida</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 % of the sweep down</source>
        <translation>%L1 % del barrido de bajada</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>%1; %2 with it</source>
        <translation>%1; %2 con él</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Replace the throttle body: the plate sticks at %1 deg; both sensors jump together</source>
        <translation>Sustituir el cuerpo de mariposa: la mariposa se engancha a %L1 deg; ambos sensores saltan a la vez</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Replace the throttle body: both sensor tracks are worn (TPS1 at %1 deg, TPS2 at %2 deg)</source>
        <translation>Sustituir el cuerpo de mariposa: ambas pistas de los sensores están desgastadas (TPS1 a %L1 deg, TPS2 a %L2 deg)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Replace the throttle body: %1&apos;s track is worn at %2 deg (a dead spot); %3 runs smoothly there</source>
        <translation>Sustituir el cuerpo de mariposa: la pista de %1 está desgastada a %L2 deg (un punto muerto); %3 va uniforme ahí</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>samples too far apart: only %1 sampled without gaps (at least %2 % needed, samples at most %3 ms apart)</source>
        <translation>muestras demasiado separadas: solo %1 muestreado sin huecos (se necesita al menos el %L2 %, muestras separadas como mucho %L3 ms)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 and %2</source>
        <translation>%1 y %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>largest jump %1 deg, largest reversal %2 deg</source>
        <translation>mayor salto %L1 deg, mayor retroceso %L2 deg</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1, gaps in sampling not judged for jumps: %2</source>
        <translation>%1, huecos de muestreo no evaluados para saltos: %L2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Travel</source>
        <translation>Recorrido</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>at least %1 deg</source>
        <translation>al menos %L1 deg</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>sweep not finished</source>
        <translation>barrido no terminado</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 deg</source>
        <translation>%L1 deg</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Replace the throttle body: the plate opens only %1 deg (a stop, dirt or a weak motor)</source>
        <translation>Sustituir el cuerpo de mariposa: la mariposa solo abre %L1 deg (un tope, suciedad o un motor débil)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Rest position</source>
        <translation>Posición de reposo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1, wandering up to %2 deg</source>
        <translation>%1, deriva de hasta %L2 deg</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>no rest phase</source>
        <translation>sin fase de reposo</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 deg, wandering %2 deg</source>
        <translation>%L1 deg, deriva %L2 deg</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Replace the throttle body: the plate does not hold still with the drive off (wandering %1 deg)</source>
        <translation>Sustituir el cuerpo de mariposa: la mariposa no se queda quieta con el accionamiento apagado (deriva %L1 deg)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Clean or replace the throttle body: the plate rests at %1 deg (dirt, a bent plate or its stop)</source>
        <translation>Limpiar o sustituir el cuerpo de mariposa: la mariposa reposa a %L1 deg (suciedad, una mariposa doblada o su tope)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Response</source>
        <translation>Respuesta</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>90 % within %1 ms</source>
        <translation>90 % en %L1 ms</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>no step</source>
        <translation>sin escalón</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1: the plate did not move</source>
        <translation>%1: la mariposa no se movió</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: 90 % never reached</source>
        <translation>%1: nunca se alcanzó el 90 %</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Replace the throttle body: the plate does not settle where the drive holds it</source>
        <translation>Sustituir el cuerpo de mariposa: la mariposa no se asienta donde la sostiene el accionamiento</translation>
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
        <translation>Sustituir el cuerpo de mariposa: el muelle de retorno está débil; la mariposa cierra despacio (%L1 ms) pero abre en %L2 ms</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Replace the throttle body: the plate opens slowly (%1 ms) with a normal drive (a weak motor or a binding plate)</source>
        <translation>Sustituir el cuerpo de mariposa: la mariposa abre despacio (%L1 ms) con un accionamiento normal (un motor débil o una mariposa que roza)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Replace the throttle body: the plate is slow both ways; the readings do not tell the motor from the mechanism</source>
        <translation>Sustituir el cuerpo de mariposa: la mariposa es lenta en ambos sentidos; las lecturas no distinguen el motor de la mecánica</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>slowest %1 ms</source>
        <translation>el más lento %L1 ms</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Spring return</source>
        <translation>Retorno por muelle</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>within %1 % of travel from rest in %2 ms</source>
        <translation>dentro del %L1 % del recorrido desde el reposo en %L2 ms</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>no rest, sweep or return</source>
        <translation>sin reposo, barrido o retorno</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>the plate was not away from rest</source>
        <translation>la mariposa no estaba fuera del reposo</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Replace the throttle body: the plate comes back slowly (%1 ms): a weak spring or a binding plate</source>
        <translation>Sustituir el cuerpo de mariposa: la mariposa vuelve despacio (%L1 ms): un muelle débil o una mariposa que roza</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Replace the throttle body: the return spring is weak; the plate opens in %1 ms but takes %2 ms to come back</source>
        <translation>Sustituir el cuerpo de mariposa: el muelle de retorno está débil; la mariposa abre en %L1 ms pero tarda %L2 ms en volver</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1 ms</source>
        <translation>%L1 ms</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>not back after %1 ms (%2 deg from rest)</source>
        <translation>no ha vuelto tras %L1 ms (%L2 deg del reposo)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Replace the throttle body: the return spring is weak; the plate opens in %1 ms but is %2 deg from rest after %3 ms</source>
        <translation>Sustituir el cuerpo de mariposa: el muelle de retorno está débil; la mariposa abre en %L1 ms pero está a %L2 deg del reposo tras %L3 ms</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Replace the throttle body: the plate does not come back to rest (%1 deg away after %2 ms): the spring or a binding plate</source>
        <translation>Sustituir el cuerpo de mariposa: la mariposa no vuelve al reposo (a %L1 deg tras %L2 ms): el muelle o una mariposa que roza</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Actuator current</source>
        <translation>Corriente del actuador</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>below %1 A; below %2 A for %3 ms; %4 A or more at %5 %</source>
        <translation>menos de %L1 A; menos de %L2 A durante %L3 ms; %L4 A o más al %L5 %</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>peak %1 A</source>
        <translation>pico %L1 A</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1, %2 A or more for %3 ms</source>
        <translation>%1, %L2 A o más durante %L3 ms</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1, at least %2 A when driven</source>
        <translation>%1, al menos %L2 A al accionar</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: open motor circuit</source>
        <translation>%1: circuito del motor abierto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Check the motor circuit (connector, wiring, motor): %1 A at %2 % duty, the circuit is open</source>
        <translation>Revisar el circuito del motor (conector, cableado, motor): %L1 A al %L2 % de ciclo de trabajo, el circuito está abierto</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Replace the throttle body: the motor draws %1 A (a shorted winding, or a plate that binds)</source>
        <translation>Sustituir el cuerpo de mariposa: el motor consume %L1 A (un bobinado en cortocircuito o una mariposa que roza)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1; never driven at the duty</source>
        <translation>%1; nunca accionado a ese ciclo de trabajo</translation>
    </message>
</context>
<context>
    <name>ThrottleLimits</name>
    <message>
        <location filename="../throttletest/throttlelimits.cpp" line="+48"/>
        <source>Supply, lowest</source>
        <translation>Alimentación, mínima</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Supply, highest</source>
        <translation>Alimentación, máxima</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sensor signal, lowest</source>
        <translation>Señal del sensor, mínima</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sensor signal, highest</source>
        <translation>Señal del sensor, máxima</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sensors apart, at most</source>
        <translation>Diferencia entre sensores, como máximo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sensors shorted when within</source>
        <translation>Sensores en cortocircuito si difieren menos de</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Jump in the sweep, at most</source>
        <translation>Salto en el barrido, como máximo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Going back in the sweep, at most</source>
        <translation>Retroceso en el barrido, como máximo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Travel, at least</source>
        <translation>Recorrido, como mínimo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rest angle, lowest</source>
        <translation>Ángulo de reposo, mínimo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rest angle, highest</source>
        <translation>Ángulo de reposo, máximo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Wandering at rest, at most</source>
        <translation>Deriva en reposo, como máximo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Response to 90 %, at most</source>
        <translation>Respuesta al 90 %, como máximo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Back at rest within</source>
        <translation>De vuelta en reposo en menos de</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Spring return, at most</source>
        <translation>Retorno por muelle, como máximo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Current, peak below</source>
        <translation>Corriente, pico por debajo de</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Current held, below</source>
        <translation>Corriente mantenida, por debajo de</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Current held, for</source>
        <translation>Corriente mantenida, durante</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open circuit below</source>
        <translation>Circuito abierto por debajo de</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open circuit judged from duty</source>
        <translation>Circuito abierto evaluado a partir de un ciclo de</translation>
    </message>
</context>
<context>
    <name>ThrottlePhase</name>
    <message>
        <location filename="../throttletest/throttleprocedure.cpp" line="+36"/>
        <source>Rest</source>
        <extracomment>Phase of the throttle test: the plate held at rest</extracomment>
        <translation>Reposo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sweep up</source>
        <translation>Barrido arriba</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sweep down</source>
        <translation>Barrido abajo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Steps</source>
        <translation>Escalones</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Return</source>
        <extracomment>Phase of the throttle test: the spring brings the plate back</extracomment>
        <translation>Retorno</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Done</source>
        <translation>Terminado</translation>
    </message>
</context>
<context>
    <name>ThrottlePlots</name>
    <message>
        <location filename="../throttletest/throttleplots.cpp" line="+71"/>
        <source>Angle against duty</source>
        <translation>Ángulo frente a ciclo de trabajo</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+29"/>
        <source>duty [%]</source>
        <translation>ciclo de trabajo [%]</translation>
    </message>
    <message>
        <location line="-28"/>
        <location line="+31"/>
        <source>angle [deg]</source>
        <translation>ángulo [deg]</translation>
    </message>
    <message>
        <location line="-30"/>
        <location line="+16"/>
        <source>up</source>
        <translation>subida</translation>
    </message>
    <message>
        <location line="-13"/>
        <location line="+15"/>
        <source>down</source>
        <translation>bajada</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>TPS1 against TPS2</source>
        <translation>TPS1 frente a TPS2</translation>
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
        <translation>Escalones</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>time [s]</source>
        <translation>tiempo [s]</translation>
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
        <translation>Informe de prueba de mariposa</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+80"/>
        <source>ETM serial</source>
        <translation>N.º de serie ETM</translation>
    </message>
    <message>
        <location line="-66"/>
        <source>Page %1 of %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Ended early: %1</source>
        <translation>Terminada antes de tiempo: %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Job number</source>
        <translation>N.º de orden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Customer</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vehicle (VIN)</source>
        <translation>Vehículo (VIN)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Technician</source>
        <translation>Técnico</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ETM</source>
        <translation>ETM</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cable serial</source>
        <translation>N.º de serie del cable</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Date and time</source>
        <translation>Fecha y hora</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Samples</source>
        <translation>Muestras</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Checks</source>
        <translation>Comprobaciones</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Check</source>
        <translation>Comprobación</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Result</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Measured</source>
        <translation>Medido</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Limit</source>
        <translation>Límite</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Limits used</source>
        <translation>Límites usados</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Technician: signature</source>
        <translation>Técnico: firma</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <location line="+81"/>
        <location line="+5"/>
        <source>cannot draw the report</source>
        <translation>no se puede dibujar el informe</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <location filename="../forms/updatedialog.ui" line="+32"/>
        <source>Firmware Update</source>
        <translation>Actualización de firmware</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Open File</source>
        <translation>Abrir archivo</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>%p %</source>
        <translation>%p %</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Update Succesfull !</source>
        <translation>¡Actualización correcta!</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>UpdateFile</name>
    <message>
        <location filename="../update/updatefile.cpp" line="+18"/>
        <source>Unable to open file !!!</source>
        <translation>¡No se puede abrir el archivo!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Update error ! (0x01)</source>
        <translation>¡Error de actualización! (0x01)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1
%2 bytes, %3</source>
        <translation>%1
%2 bytes, %3</translation>
    </message>
</context>
<context>
    <name>UpdateGuard</name>
    <message>
        <location filename="../update/updateguard.cpp" line="+13"/>
        <source>No interface cable is connected.
Connect the cable and wait until it is found, then update it.</source>
        <translation>No hay ningún cable de interfaz conectado.
Conecte el cable y espere a que se detecte; después actualícelo.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>A flash read or write is running.
Update the cable once it has finished: updating now would stop it half done.</source>
        <translation>Hay una lectura o escritura de la flash en curso.
Actualice el cable cuando termine: actualizar ahora la detendría a medias.</translation>
    </message>
</context>
<context>
    <name>UpdateSession</name>
    <message>
        <location filename="../update/updatesession.cpp" line="+24"/>
        <source>Firmware Update</source>
        <translation>Actualización de firmware</translation>
    </message>
</context>
<context>
    <name>history</name>
    <message>
        <location filename="../app/historywindow.cpp" line="+59"/>
        <source>module seen</source>
        <translation>centralita detectada</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>flash read</source>
        <translation>lectura de flash</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>flash write</source>
        <translation>escritura de flash</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>cable firmware update</source>
        <translation>actualización de firmware del cable</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>throttle test</source>
        <translation>prueba de mariposa</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>recording</source>
        <translation>grabación</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>support log</source>
        <translation>registro de soporte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>did not finish</source>
        <translation>no terminó</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>done</source>
        <translation>hecho</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>failed</source>
        <translation>fallido</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>canceled</source>
        <translation>cancelado</translation>
    </message>
    <message>
        <location filename="../history/jobrecord.cpp" line="+49"/>
        <source>PASS</source>
        <translation>APTO</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>FAIL</source>
        <translation>NO APTO</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>NOT TESTED</source>
        <translation>SIN PROBAR</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Seen before: 1 job, last %1</source>
        <translation>Ya visto: 1 trabajo, el último el %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Seen before: %1 jobs, last %2</source>
        <translation>Ya visto: %1 trabajos, el último el %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>, throttle test %1</source>
        <translation>, prueba de mariposa %1</translation>
    </message>
</context>
<context>
    <name>valvora::AboutDialog</name>
    <message>
        <location filename="../about/aboutdialog.cpp" line="+25"/>
        <source>Save support log…</source>
        <translation>Guardar registro de soporte…</translation>
    </message>
</context>
<context>
    <name>valvora::CapturePanel</name>
    <message>
        <location filename="../chart/capturepanel.cpp" line="+60"/>
        <source>Chart</source>
        <translation>Gráfico</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+89"/>
        <source>Record</source>
        <extracomment>Button: starts recording the live data into a CSV file</extracomment>
        <translation>Grabar</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Stop recording</source>
        <translation>Detener grabación</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Recording...</source>
        <translation>Grabando...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Saved as %1 in &lt;a href=&quot;%2&quot;&gt;%3&lt;/a&gt;</source>
        <translation>Guardado como %1 en &lt;a href=&quot;%2&quot;&gt;%3&lt;/a&gt;</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Not recording</source>
        <translation>Sin grabar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Recording</source>
        <translation>Grabando</translation>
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
        <translation>real [deg]</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>target [deg]</source>
        <translation>objetivo [deg]</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>pedal [%]</source>
        <translation>pedal [%]</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>duty [%]</source>
        <translation>ciclo de trabajo [%]</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>current [A]</source>
        <translation>corriente [A]</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>supply [V]</source>
        <translation>alimentación [V]</translation>
    </message>
    <message>
        <location line="+24"/>
        <location line="+246"/>
        <source>Live data chart</source>
        <translation>Gráfico de datos en vivo</translation>
    </message>
    <message>
        <location line="-238"/>
        <source>time [s]</source>
        <extracomment>Axis title; s = seconds</extracomment>
        <translation>tiempo [s]</translation>
    </message>
    <message>
        <location line="+45"/>
        <location line="+201"/>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <location line="-198"/>
        <source>Live data</source>
        <translation>Datos en vivo</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Open recording...</source>
        <translation>Abrir grabación...</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Window:</source>
        <extracomment>How many seconds of data the chart shows at once</extracomment>
        <translation>Ventana:</translation>
    </message>
    <message>
        <location line="+95"/>
        <source>Open recording</source>
        <translation>Abrir grabación</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Recordings (*.csv);;All files (*)</source>
        <translation>Grabaciones (*.csv);;Todos los archivos (*)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Reading %1...</source>
        <translation>Leyendo %1...</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Reading %1... %2 %</source>
        <translation>Leyendo %1... %2 %</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>%1 not opened: %2</source>
        <translation>%1 no abierto: %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Row %1 goes back in time.</source>
        <translation>La fila %1 retrocede en el tiempo.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Recording %1</source>
        <translation>Grabación %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: %2 samples</source>
        <translation>%1: %2 muestras</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: shown up to its last good row (%2 samples). %3</source>
        <translation>%1: mostrado hasta su última fila válida (%2 muestras). %3</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Resume</source>
        <translation>Reanudar</translation>
    </message>
</context>
<context>
    <name>valvora::HeadlessThrottleTest</name>
    <message>
        <location filename="../app/headlessthrottletest.cpp" line="+64"/>
        <source>the ETM was disconnected</source>
        <translation>se desconectó la ETM</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the cable was unplugged</source>
        <translation>se desenchufó el cable</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>not tested to the end: %1</source>
        <translation>no probado hasta el final: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>report %1, samples %2</source>
        <translation>informe %1, muestras %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>report not written: %1</source>
        <translation>informe no escrito: %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>no identified ETM on the cable</source>
        <translation>ninguna ETM identificada en el cable</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no interface cable found</source>
        <translation>no se encontró ningún cable de interfaz</translation>
    </message>
</context>
<context>
    <name>valvora::HistoryWindow</name>
    <message>
        <location filename="../app/historywindow.cpp" line="-25"/>
        <source>Started (UTC)</source>
        <translation>Inicio (UTC)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Job</source>
        <translation>Trabajo</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+105"/>
        <source>ETM serial</source>
        <translation>N.º de serie ETM</translation>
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
        <translation>Resultado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Told</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Workstation</source>
        <translation>Puesto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>User</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>Identification</source>
        <translation>Identificación</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Module history</source>
        <translation>Historial de centralitas</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>any</source>
        <extracomment>A date field left empty: no limit on the date</extracomment>
        <translation>cualquiera</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>all jobs</source>
        <translation>todos los trabajos</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Export CSV...</source>
        <translation>Exportar CSV...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>from</source>
        <comment>dates</comment>
        <translation>desde</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>to</source>
        <comment>dates</comment>
        <translation>hasta</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Show &amp;more</source>
        <translation>Mostrar &amp;más</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Open &amp;report</source>
        <translation>Abrir &amp;informe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open re&amp;cording</source>
        <translation>Abrir &amp;grabación</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open support &amp;log</source>
        <translation>Abrir registro de &amp;soporte</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Searching...</source>
        <translation>Buscando...</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Newest %1 of %2 jobs</source>
        <translation>Los %1 más recientes de %2 trabajos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 jobs</source>
        <translation>%1 trabajos</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Cannot open %1</source>
        <translation>No se puede abrir %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Export the jobs shown</source>
        <translation>Exportar los trabajos mostrados</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CSV files (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 jobs saved to %2</source>
        <translation>%1 trabajos guardados en %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not saved: %1</source>
        <translation>No guardado: %1</translation>
    </message>
</context>
<context>
    <name>valvora::ImageCompareView</name>
    <message>
        <location filename="../app/imagecompareview.cpp" line="+23"/>
        <source>Compare image files</source>
        <translation>Comparar archivos de imagen</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+1"/>
        <source>Image file %1</source>
        <translation>Archivo de imagen %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Field</source>
        <translation>Campo</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>differs</source>
        <translation>difiere</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1 is kept. Choose another file with the arrows to compare it.</source>
        <translation>%1 se conserva. Elija otro archivo con las flechas para compararlo.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 and %2 differ in %3 of %4 fields, marked.</source>
        <translation>%1 y %2 difieren en %3 de %4 campos, marcados.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 and %2 hold equal records.</source>
        <translation>%1 y %2 contienen registros iguales.</translation>
    </message>
</context>
<context>
    <name>valvora::MainWindow</name>
    <message>
        <location filename="../app/mainwindow_diagnostics.cpp" line="+122"/>
        <source>the ETM was disconnected</source>
        <translation>se desconectó la ETM</translation>
    </message>
    <message>
        <location filename="../app/mainwindow_language.cpp" line="+19"/>
        <source>The language changes at the next start.</source>
        <translation>El idioma cambia en el próximo inicio.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Language</source>
        <translation>&amp;Idioma</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>System</source>
        <comment>language</comment>
        <extracomment>The menu entry that follows the desktop&apos;s language</extracomment>
        <translation>Sistema</translation>
    </message>
    <message>
        <location filename="../app/mainwindow_link.cpp" line="+59"/>
        <source>UPDATE MODE !</source>
        <translation>¡MODO ACTUALIZACIÓN!</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>device removed</source>
        <translation>dispositivo retirado</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the cable was unplugged</source>
        <translation>se desenchufó el cable</translation>
    </message>
    <message>
        <location filename="../app/mainwindow_programming.cpp" line="+54"/>
        <source>Please do not disconnect ETM during programming proccess.
ETM can be damaged permanentely if programming process is interupted !

</source>
        <translation>No desconecte la ETM durante la programación.
¡La ETM puede dañarse de forma permanente si se interrumpe la programación!

</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>   Warning !!!</source>
        <translation>   ¡¡¡Atención!!!</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Read the ETM into a new image file first (backup)</source>
        <translation>Leer primero la ETM en un nuevo archivo de imagen (respaldo)</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Image for other hardware</source>
        <translation>Imagen para otro hardware</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Compare...</source>
        <extracomment>Button: compares the records of two image files on the SD card</extracomment>
        <translation>Comparar...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Keep the shown image file&apos;s records and compare the files chosen next with them</source>
        <translation>Conservar los registros del archivo de imagen mostrado y comparar con ellos los archivos elegidos después</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Write not verified</source>
        <translation>Escritura no verificada</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>ETM in programming mode</source>
        <translation>ETM en modo de programación</translation>
    </message>
    <message>
        <location filename="../app/mainwindow_safety.cpp" line="+70"/>
        <source>Flash write not started</source>
        <translation>Escritura de la flash no iniciada</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Low supply voltage</source>
        <translation>Tensión de alimentación baja</translation>
    </message>
    <message>
        <location line="+33"/>
        <location line="+15"/>
        <source>Save support log</source>
        <translation>Guardar registro de soporte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Text files (*.txt)</source>
        <translation>Archivos de texto (*.txt)</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Support log</source>
        <translation>Registro de soporte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The support log could not be saved: %1</source>
        <translation>No se pudo guardar el registro de soporte: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Support log saved as
%1</source>
        <translation>Registro de soporte guardado como
%1</translation>
    </message>
    <message>
        <location filename="../app/mainwindow_history.cpp" line="+49"/>
        <source>&amp;Tools</source>
        <translation>&amp;Herramientas</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;History...</source>
        <translation>&amp;Historial...</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>History...</source>
        <translation>Historial...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The jobs done on this module, and on others</source>
        <translation>Los trabajos hechos en esta centralita y en otras</translation>
    </message>
</context>
<context>
    <name>valvora::ThrottleBench</name>
    <message>
        <location filename="../app/throttlebench.cpp" line="+54"/>
        <source>%1 not written, nothing tested: %2</source>
        <translation>%1 no escrito, nada probado: %2</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>no interface cable found</source>
        <translation>no se encontró ningún cable de interfaz</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>summary: %1 modules tested, %2 passed, %3 failed, %4 not tested</source>
        <translation>resumen: %1 centralitas probadas, %2 aptas, %3 no aptas, %4 sin probar</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>results not written: %1</source>
        <translation>resultados no escritos: %1</translation>
    </message>
</context>
<context>
    <name>valvora::ThrottleTestLauncher</name>
    <message>
        <location filename="../app/throttletestlauncher.cpp" line="+17"/>
        <source>Throttle test</source>
        <translation>Prueba de mariposa</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Waiting for the next module...</source>
        <translation>Esperando la siguiente centralita...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Test next module</source>
        <translation>Probar siguiente centralita</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Saved in %1:
%2 (report), %3 (samples)</source>
        <translation>Guardado en %1:
%2 (informe), %3 (muestras)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Report not saved: %1</source>
        <translation>Informe no guardado: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>
This series: %1 modules tested, %2 passed, %3 failed</source>
        <translation>
Esta serie: %1 centralitas probadas, %2 aptas, %3 no aptas</translation>
    </message>
</context>
<context>
    <name>valvora::ThrottleTestWindow</name>
    <message>
        <location filename="../throttletest/throttletestwindow.cpp" line="+66"/>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open report</source>
        <translation>Abrir informe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Print...</source>
        <translation>Imprimir...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Throttle test</source>
        <translation>Prueba de mariposa</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Test next module</source>
        <translation>Probar siguiente centralita</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Check</source>
        <translation>Comprobación</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Result</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Measured</source>
        <translation>Medido</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Limit</source>
        <translation>Límite</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Browse...</source>
        <translation>Examinar...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Job number</source>
        <translation>N.º de orden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Customer</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vehicle (VIN)</source>
        <translation>Vehículo (VIN)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Technician</source>
        <translation>Técnico</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Workshop</source>
        <translation>Taller</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Logo</source>
        <translation>Logotipo</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Workshop logo</source>
        <translation>Logotipo del taller</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Images (*.png *.jpg *.jpeg *.bmp *.svg)</source>
        <translation>Imágenes (*.png *.jpg *.jpeg *.bmp *.svg)</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Not printed: %1</source>
        <translation>No impreso: %1</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Done</source>
        <translation>Terminado</translation>
    </message>
</context>
<context>
    <name>valvora::UpdateDialog</name>
    <message>
        <location filename="../update/updatedialog.cpp" line="+67"/>
        <source>Update Files (*.etm *.update);;Update Files (*.etm);;Update Files (*.update)</source>
        <translation>Archivos de actualización (*.etm *.update);;Archivos de actualización (*.etm);;Archivos de actualización (*.update)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Open Firmware Update File</source>
        <translation>Abrir archivo de actualización de firmware</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>The cable&apos;s firmware is being updated.
Leaving now stops the update and leaves the cable&apos;s firmware incomplete until the update is run again.

Leave anyway?</source>
        <translation>Se está actualizando el firmware del cable.
Salir ahora detiene la actualización y deja el firmware del cable incompleto hasta que se vuelva a ejecutar.

¿Salir de todos modos?</translation>
    </message>
</context>
</TS>
