<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutBox</name>
    <message>
        <source>A read-only viewer for manufacturing product databases.</source>
        <translation>Ein Betrachter für Produktdatenbanken der Fertigung, nur zum Lesen.</translation>
    </message>
    <message>
        <source>Database: none open</source>
        <translation>Datenbank: keine geöffnet</translation>
    </message>
    <message>
        <source>Database: %1</source>
        <translation>Datenbank: %1</translation>
    </message>
    <message>
        <source>Format: %1</source>
        <translation>Format: %1</translation>
    </message>
    <message>
        <source>Libraries:</source>
        <translation>Bibliotheken:</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
</context>
<context>
    <name>ApplicationInfo</name>
    <message>
        <source>Open Product Database</source>
        <translation>Produktdatenbank öffnen</translation>
    </message>
    <message>
        <source>Open Database Server</source>
        <translation>Datenbankserver öffnen</translation>
    </message>
    <message>
        <source>PostgreSQL address (postgresql://host/database) or connection text
(Provider=PostgreSQL;host=...;dbname=...). Passwords come from the
PostgreSQL password file, never from here:</source>
        <translation>PostgreSQL-Adresse (postgresql://host/database) oder Verbindungstext
(Provider=PostgreSQL;host=...;dbname=...). Passwörter kommen aus der
PostgreSQL-Passwortdatei, nie von hier:</translation>
    </message>
    <message>
        <source>Product databases (*.mdb *.accdb);;All files (*)</source>
        <translation>Produktdatenbanken (*.mdb *.accdb);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>BomCommandLine</name>
    <message>
        <source>the manufactured parts (those with BOM lines)</source>
        <translation>die Fertigungsteile (die mit Stücklistenpositionen)</translation>
    </message>
    <message>
        <source>, or </source>
        <translation> oder </translation>
    </message>
    <message>
        <source>Try &apos;vantorel-bom --help&apos; for more information.</source>
        <translation>Mehr dazu mit &apos;vantorel-bom --help&apos;.</translation>
    </message>
    <message>
        <source>--database needs a file name</source>
        <translation>--database braucht einen Dateinamen</translation>
    </message>
    <message>
        <source>--output needs a file name</source>
        <translation>--output braucht einen Dateinamen</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>kein Befehl angegeben</translation>
    </message>
    <message>
        <source>parts takes no part</source>
        <translation>parts nimmt kein Teil</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>unbekannter Befehl &quot;%1&quot;</translation>
    </message>
    <message>
        <source>unknown format &quot;%1&quot; (%2)</source>
        <translation>unbekanntes Format &quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <source>unexpected argument &quot;%1&quot;</source>
        <translation>unerwartetes Argument &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--units needs a positive number, not &quot;%1&quot;</source>
        <translation>--units braucht eine positive Zahl, nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 nimmt keinen Wert</translation>
    </message>
    <message>
        <source>%1 needs a part</source>
        <translation>%1 braucht ein Teil</translation>
    </message>
    <message>
        <source>--units takes at most 1e15 units, not &quot;%1&quot;</source>
        <translation>--units nimmt höchstens 1e15 Einheiten, nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>unknown bare unit &quot;%1&quot; (s, min or h)</source>
        <translation>unbekannte Einheit &quot;%1&quot; (s, min oder h)</translation>
    </message>
    <message>
        <source>--operations belongs to %1</source>
        <translation>--operations gehört zu %1</translation>
    </message>
    <message>
        <source>--bare-unit belongs to %1</source>
        <translation>--bare-unit gehört zu %1</translation>
    </message>
    <message>
        <source>%1 belongs to --format csv</source>
        <translation>%1 gehört zu --format csv</translation>
    </message>
    <message>
        <source>--format %1 needs --output FILE</source>
        <translation>--format %1 braucht --output DATEI</translation>
    </message>
    <message>
        <source>the structure as a graph (--format dot or svg):
each distinct part once, an edge per line</source>
        <translation>die Struktur als Graph (--format dot oder svg):
jedes Teil einmal, eine Kante je Position</translation>
    </message>
    <message>
        <source>--demand needs a file name</source>
        <translation>--demand braucht einen Dateinamen</translation>
    </message>
    <message>
        <source>--units belongs to a bare PART; a mix gives each product&apos;s units as PART=UNITS or in the --demand file</source>
        <translation>--units gehört zu einem PART ohne Einheiten; bei einem Bedarf aus mehreren Erzeugnissen stehen die Einheiten jedes Erzeugnisses als PART=EINHEITEN oder in der --demand-Datei</translation>
    </message>
    <message>
        <source>graph needs a part</source>
        <translation>graph braucht ein Teil</translation>
    </message>
    <message>
        <source>--units does not belong to graph</source>
        <translation>--units gehört nicht zu graph</translation>
    </message>
    <message>
        <source>--sheet-per-assembly belongs to explode with --format xlsx</source>
        <translation>--sheet-per-assembly gehört zu explode mit --format xlsx</translation>
    </message>
    <message>
        <source>unknown graph format &quot;%1&quot; (dot or svg)</source>
        <translation>unbekanntes Graphformat &quot;%1&quot; (dot oder svg)</translation>
    </message>
    <message>
        <source>%1 takes no argument</source>
        <translation>%1 nimmt kein Argument</translation>
    </message>
    <message>
        <source>%1 needs a resource</source>
        <translation>%1 braucht eine Ressource</translation>
    </message>
    <message>
        <source>--levels needs a whole number from 1 to 99, not &quot;%1&quot;</source>
        <translation>--levels braucht eine ganze Zahl von 1 bis 99, nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--operations belongs to %1 or graph</source>
        <translation>--operations gehört zu %1 oder graph</translation>
    </message>
    <message>
        <source>%1 takes no --units: it checks the whole database</source>
        <translation>%1 nimmt kein --units: es prüft die ganze Datenbank</translation>
    </message>
    <message>
        <source>--levels belongs to %1 or graph</source>
        <translation>--levels gehört zu %1 oder graph</translation>
    </message>
    <message>
        <source>--levels needs a whole number of levels (0 for the part alone), not %1</source>
        <translation>--levels braucht eine ganze Zahl von Stufen (0 für das Teil allein), nicht %1</translation>
    </message>
    <message>
        <source>Usage: vantorel-bom [--database FILE] COMMAND [ARGS] [--units N]
                    [--format %1] [--output FILE]
                    [--csv-title] [--csv-raw]

Engineering reports on a product database, read only: a Jet / Access file or
its copy on a PostgreSQL server.

Commands:
%2
Options:
  --database FILE  the database (default: qedo.mdb beside this program): a Jet /
                   Access file (.mdb, .accdb), or a PostgreSQL server&apos;s connection
                   text (&quot;Provider=PostgreSQL;host=...;dbname=...&quot;) or
                   postgresql:// URI
  --units N        number of units of PART (default 1, at most 1e15)
%3  --output FILE    write to FILE instead of standard output (whole or not at all)
  --levels N       explode, summary, where-used: down to level N only (0: the part
                   alone); a part with lines beyond is noted &quot;cut&quot;; graph: the
                   parts up to N lines below PART (1 to 99; default all)
  --demand FILE    summary: the mix from a CSV of part,units records
  --by-product     summary: a column per product with its share of each total
  --sheet-per-assembly
                   explode in xlsx: a sheet per manufactured part, its own lines
  --csv-title      csv: the title, the part and the units above the header row
  --csv-raw        csv: texts as they are; without it a text starting with
                   = + - @, a tab or a CR gets a leading &apos; (a spreadsheet would run
                   it as a formula); numbers are never changed
  --with Y         compare: the other database (a file or a server&apos;s connection
                   text); --with-part B: its part (default: the same ID);
                   --summarized: summarized totals instead of lines; --all: the
                   unchanged rows too; --exit-code: exit 5 when they differ
  --help, --version

Exit status: 0 success, 2 usage error or a bad --demand file, 3 the database
cannot be opened or read, 4 the part is not in the database, 1 the output cannot
be written, 6 check found something (its findings are the report); compare with
--exit-code: 0 the two are the same, 5 they differ.

Example: vantorel-bom --database old.mdb compare P100 --with new.mdb --format csv
</source>
        <translation>Aufruf: vantorel-bom [--database DATEI] BEFEHL [ARGUMENTE] [--units N]
                    [--format %1] [--output DATEI]
                    [--csv-title] [--csv-raw]

Fertigungsberichte über eine Produktdatenbank, nur lesend: eine Jet-/Access-Datei
oder ihre Kopie auf einem PostgreSQL-Server.

Befehle:
%2
Optionen:
  --database DATEI die Datenbank (Vorgabe: qedo.mdb neben diesem Programm): eine
                   Jet-/Access-Datei (.mdb, .accdb), der Verbindungstext eines
                   PostgreSQL-Servers (&quot;Provider=PostgreSQL;host=...;dbname=...&quot;)
                   oder eine postgresql://-URI
  --units N        Anzahl der Einheiten von PART (Vorgabe 1, höchstens 1e15)
%3  --output DATEI   nach DATEI statt auf die Standardausgabe schreiben (ganz oder
                   gar nicht)
  --levels N       explode, summary, where-used: nur bis Stufe N (0: das Teil
                   allein); ein Teil mit Positionen darunter erhält den Hinweis
                   &quot;abgeschnitten&quot;; graph: die Teile bis N Positionen unter PART
                   (1 bis 99; Vorgabe alle)
  --demand DATEI   summary: der Bedarf aus einer CSV-Datei mit Sätzen
                   teil,einheiten
  --by-product     summary: eine Spalte je Erzeugnis mit seinem Anteil an jeder
                   Summe
  --sheet-per-assembly
                   explode in xlsx: ein Blatt je Fertigungsteil mit seinen eigenen
                   Positionen
  --csv-title      csv: Titel, Teil und Einheiten über der Kopfzeile
  --csv-raw        csv: Texte, wie sie sind; ohne diese Option bekommt ein Text,
                   der mit = + - @, einem Tabulator oder CR beginnt, ein &apos; davor
                   (eine Tabellenkalkulation würde ihn als Formel ausführen);
                   Zahlen bleiben stets unverändert
  --with Y         compare: die andere Datenbank (eine Datei oder der
                   Verbindungstext eines Servers); --with-part B: ihr Teil
                   (Vorgabe: dieselbe Nummer); --summarized: die Summen der
                   Mengenübersicht statt der Positionen; --all: auch die
                   unveränderten Zeilen; --exit-code: Rückgabewert 5, wenn sich
                   die beiden unterscheiden
  --help, --version

Rückgabewert: 0 Erfolg, 2 Aufruffehler oder fehlerhafte --demand-Datei, 3 die
Datenbank kann nicht geöffnet oder gelesen werden, 4 das Teil ist nicht in der
Datenbank, 1 die Ausgabe kann nicht geschrieben werden, 6 die Prüfung hat etwas
gefunden (ihre Befunde sind der Bericht); compare mit --exit-code: 0 die beiden
sind gleich, 5 sie unterscheiden sich.

Beispiel: vantorel-bom --database alt.mdb compare P100 --with neu.mdb --format csv
</translation>
    </message>
    <message>
        <source>--with needs a database</source>
        <translation>--with braucht eine Datenbank</translation>
    </message>
    <message>
        <source>--with-part needs a part</source>
        <translation>--with-part braucht ein Teil</translation>
    </message>
    <message>
        <source>%1 needs --with DATABASE</source>
        <translation>%1 braucht --with DATENBANK</translation>
    </message>
    <message>
        <source>%1 belongs to %2</source>
        <translation>%1 gehört zu %2</translation>
    </message>
</context>
<context>
    <name>ChartView</name>
    <message>
        <source>Chart</source>
        <translation>Diagramm</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: vantorel [OPTIONS] [FILE]
Shows the product structure held in a product database (a Jet / Access file),
read only.

FILE            the database to open (.mdb or .accdb); without it, qedo.mdb in
                the folder of the executable; a postgresql:// URI or a
                &quot;Provider=PostgreSQL;...&quot; text opens that database server

Options:
  --ask         without FILE, choose the database in a file dialog first
                (Cancel ends the program with status 0)
  -h, --help    show this help and exit
  -V, --version show the version and exit
  --            end of options (for a FILE whose name starts with &apos;-&apos;)

Exit status: 0 when the window was closed normally, 1 when the database could
not be opened, 2 for a command line that cannot be used.
</source>
        <translation>Aufruf: vantorel [OPTIONEN] [DATEI]
Zeigt die Produktstruktur einer Produktdatenbank (einer Jet-/Access-Datei),
nur zum Lesen.

DATEI           die zu öffnende Datenbank (.mdb oder .accdb); ohne sie qedo.mdb im
                Ordner des Programms; eine postgresql://-URI oder ein Text
                &quot;Provider=PostgreSQL;...&quot; öffnet diesen Datenbankserver

Optionen:
  --ask         ohne DATEI die Datenbank zuerst in einem Dateidialog wählen
                (Abbrechen beendet das Programm mit Status 0)
  -h, --help    diese Hilfe zeigen und beenden
  -V, --version die Version zeigen und beenden
  --            Ende der Optionen (für eine DATEI, deren Name mit &apos;-&apos; beginnt)

Rückgabewert: 0, wenn das Fenster normal geschlossen wurde, 1, wenn die Datenbank
nicht geöffnet werden konnte, 2 für eine unbrauchbare Befehlszeile.
</translation>
    </message>
    <message>
        <source>vantorel: unknown option &apos;%1&apos; (see vantorel --help)</source>
        <translation>vantorel: unbekannte Option &apos;%1&apos; (siehe vantorel --help)</translation>
    </message>
    <message>
        <source>vantorel: one database file at most, but &apos;%1&apos; follows &apos;%2&apos; (see vantorel --help)</source>
        <translation>vantorel: höchstens eine Datenbankdatei, aber &apos;%1&apos; folgt auf &apos;%2&apos; (siehe vantorel --help)</translation>
    </message>
    <message>
        <source>vantorel: the database file name is empty (see vantorel --help)</source>
        <translation>vantorel: der Name der Datenbankdatei ist leer (siehe vantorel --help)</translation>
    </message>
</context>
<context>
    <name>CompareDialog</name>
    <message>
        <source>Compare %1 With</source>
        <translation>%1 vergleichen mit</translation>
    </message>
    <message>
        <source>Compare with the part in:</source>
        <translation>Das Teil zum Vergleich kommt aus:</translation>
    </message>
    <message>
        <source>The database shown (%1)</source>
        <translation>Der angezeigten Datenbank (%1)</translation>
    </message>
    <message>
        <source>A &amp;file:</source>
        <translation>Einer &amp;Datei:</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>D&amp;urchsuchen...</translation>
    </message>
    <message>
        <source>Compare With</source>
        <translation>Vergleichen mit</translation>
    </message>
    <message>
        <source>Databases (*.mdb *.accdb);;All files (*)</source>
        <translation>Datenbanken (*.mdb *.accdb);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>A &amp;recent file:</source>
        <translation>Einer &amp;zuletzt geöffneten Datei:</translation>
    </message>
    <message>
        <source>Recent file</source>
        <translation>Zuletzt geöffnete Datei</translation>
    </message>
    <message>
        <source>A &amp;server:</source>
        <translation>Einem &amp;Server:</translation>
    </message>
    <message>
        <source>Server connection text</source>
        <translation>Verbindungstext des Servers</translation>
    </message>
    <message>
        <source>&amp;Part:</source>
        <translation>&amp;Teil:</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Teil</translation>
    </message>
    <message>
        <source>Enter the server&apos;s connection text.</source>
        <translation>Den Verbindungstext des Servers eingeben.</translation>
    </message>
    <message>
        <source>Choose the database file.</source>
        <translation>Die Datenbankdatei wählen.</translation>
    </message>
    <message>
        <source>Enter the part to compare with.</source>
        <translation>Das Teil eingeben, mit dem verglichen wird.</translation>
    </message>
</context>
<context>
    <name>DatabaseOpener</name>
    <message>
        <source>the database server</source>
        <translation>den Datenbankserver</translation>
    </message>
</context>
<context>
    <name>DemandEditor</name>
    <message>
        <source>Also in the mix:</source>
        <translation>Außerdem im Bedarf:</translation>
    </message>
    <message>
        <source>Also in the mix</source>
        <translation>Außerdem im Bedarf</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Teil</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Also in the mix, row %1: enter a part.</source>
        <translation>Außerdem im Bedarf, Zeile %1: ein Teil eingeben.</translation>
    </message>
    <message>
        <source>Also in the mix, row %1: enter a positive number of units.</source>
        <translation>Außerdem im Bedarf, Zeile %1: eine positive Anzahl Einheiten eingeben.</translation>
    </message>
    <message>
        <source>Also in the mix, row %1: %2 is not in the database.</source>
        <translation>Außerdem im Bedarf, Zeile %1: %2 ist nicht in der Datenbank.</translation>
    </message>
</context>
<context>
    <name>DetailRowTable</name>
    <message>
        <source>Part ID</source>
        <translation>Sachnummer</translation>
    </message>
    <message>
        <source>Operation ID</source>
        <translation>Arbeitsgang</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Benennung</translation>
    </message>
    <message>
        <source>Part Type</source>
        <translation>Teileart</translation>
    </message>
    <message>
        <source>Setup Time</source>
        <translation>Rüstzeit</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>Cycle Time</source>
        <translation>Stückzeit</translation>
    </message>
    <message>
        <source>Quantity on hand</source>
        <translation>Bestand</translation>
    </message>
    <message>
        <source>Resources</source>
        <translation>Ressourcen</translation>
    </message>
</context>
<context>
    <name>FindCommands</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Find nodes containing:</source>
        <translation>Knoten suchen, die enthalten:</translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message>
        <source>usage: vantorel-import FILE.mdb URI [--schema NAME]
  Copies every table of the Jet file FILE.mdb into the schema NAME (default public)
  of the PostgreSQL database URI (postgresql://host/db or
  &quot;Provider=PostgreSQL;host=...;dbname=...&quot;), replacing an earlier import.
  Passwords come from the PostgreSQL password file, a service file or PGPASSWORD,
  never from the command line.
  --help, --version
</source>
        <translation>Aufruf: vantorel-import DATEI.mdb URI [--schema NAME]
  Kopiert jede Tabelle der Jet-Datei DATEI.mdb in das Schema NAME (Vorgabe public)
  der PostgreSQL-Datenbank URI (postgresql://host/db oder
  &quot;Provider=PostgreSQL;host=...;dbname=...&quot;) und ersetzt einen früheren Import.
  Passwörter kommen aus der PostgreSQL-Passwortdatei, einer Dienstdatei oder
  PGPASSWORD, nie von der Befehlszeile.
  --help, --version
</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>%1: %2 rows</source>
        <translation>%1: %2 Zeilen</translation>
    </message>
    <message>
        <source>Imported %1 tables, %2 rows into schema %3 of the %4.</source>
        <translation>%1 Tabellen, %2 Zeilen in das Schema %3 des %4 übernommen.</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>As the &amp;Desktop Says</source>
        <translation>Wie die &amp;Arbeitsumgebung</translation>
    </message>
    <message>
        <source>A new choice applies from the next start.</source>
        <translation>Eine neue Wahl gilt ab dem nächsten Start.</translation>
    </message>
</context>
<context>
    <name>LoadRunner</name>
    <message>
        <source>Loading %1: %2 parts and operations</source>
        <translation>Lade %1: %2 Teile und Arbeitsgänge</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Wird angehalten...</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Open &amp;Server...</source>
        <translation>&amp;Server öffnen...</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation>&amp;Neu laden</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Expand All Below</source>
        <translation>Alles darunter &amp;aufklappen</translation>
    </message>
    <message>
        <source>&amp;Collapse All</source>
        <translation>Alles &amp;zuklappen</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Find &amp;Previous</source>
        <translation>&amp;Rückwärts suchen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About %1</source>
        <translation>&amp;Über %1</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>Export Piece &amp;List...</source>
        <translation>Stückliste &amp;exportieren...</translation>
    </message>
    <message>
        <source>Expand to &amp;Level</source>
        <translation>Bis &amp;Stufe aufklappen</translation>
    </message>
    <message>
        <source>Colu&amp;mns</source>
        <translation>Spa&amp;lten</translation>
    </message>
    <message>
        <source>Structure &amp;Graph...</source>
        <translation>Struktur&amp;graph...</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>The database file %1 does not exist.</source>
        <translation>Die Datenbankdatei %1 gibt es nicht.</translation>
    </message>
    <message>
        <source>The database file %1 cannot be reached (%2).</source>
        <translation>Die Datenbankdatei %1 ist nicht erreichbar (%2).</translation>
    </message>
    <message>
        <source>The database file %1 is a folder, not a database file.</source>
        <translation>Die Datenbankdatei %1 ist ein Ordner, keine Datenbankdatei.</translation>
    </message>
    <message>
        <source>The database file %1 is not a regular file.</source>
        <translation>Die Datenbankdatei %1 ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>The database file %1 cannot be read (%2).</source>
        <translation>Die Datenbankdatei %1 kann nicht gelesen werden (%2).</translation>
    </message>
    <message>
        <source>The database file %1 is empty.</source>
        <translation>Die Datenbankdatei %1 ist leer.</translation>
    </message>
    <message>
        <source>The database file %1 is not a Jet database.</source>
        <translation>Die Datenbankdatei %1 ist keine Jet-Datenbank.</translation>
    </message>
    <message>
        <source>The database file %1 is encrypted; Vantorel cannot open encrypted databases.</source>
        <translation>Die Datenbankdatei %1 ist verschlüsselt; Vantorel kann keine verschlüsselten Datenbanken öffnen.</translation>
    </message>
    <message>
        <source>The database file %1 is damaged (%2).</source>
        <translation>Die Datenbankdatei %1 ist beschädigt (%2).</translation>
    </message>
    <message>
        <source>The database %1 has no table named %2.</source>
        <translation>Die Datenbank %1 hat keine Tabelle namens %2.</translation>
    </message>
    <message>
        <source>The database %1 has no column named %2.</source>
        <translation>Die Datenbank %1 hat keine Spalte namens %2.</translation>
    </message>
    <message>
        <source>The query could not run on the database %1.</source>
        <translation>Die Abfrage konnte auf der Datenbank %1 nicht laufen.</translation>
    </message>
    <message>
        <source>The database %1 cannot be shown: %2</source>
        <translation>Die Datenbank %1 kann nicht angezeigt werden: %2</translation>
    </message>
    <message>
        <source>The piece list of %1 has more than %2 parts and operations; only that many are shown.</source>
        <translation>Die Stückliste von %1 hat mehr als %2 Teile und Arbeitsgänge; nur so viele werden angezeigt.</translation>
    </message>
    <message>
        <source>No node contains &quot;%1&quot;.</source>
        <translation>Kein Knoten enthält &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Cannot print.</source>
        <translation>Drucken nicht möglich.</translation>
    </message>
    <message>
        <source>Load a piece list or choose a part first.</source>
        <translation>Zuerst eine Stückliste laden oder ein Teil wählen.</translation>
    </message>
    <message>
        <source>No database is open.</source>
        <translation>Keine Datenbank ist geöffnet.</translation>
    </message>
    <message>
        <source>Wait until the load has ended.</source>
        <translation>Bitte warten, bis das Laden beendet ist.</translation>
    </message>
    <message>
        <source>The text names no database server: give a postgresql:// address or a connection text starting with Provider=PostgreSQL;</source>
        <translation>Der Text nennt keinen Datenbankserver: eine postgresql://-Adresse oder einen Verbindungstext angeben, der mit Provider=PostgreSQL; beginnt</translation>
    </message>
    <message>
        <source>Cannot write %1: the pages cannot be laid out.</source>
        <translation>%1 kann nicht geschrieben werden: die Seiten lassen sich nicht umbrechen.</translation>
    </message>
    <message>
        <source>Loop: %1 is already used above this place in its own bill of materials.</source>
        <translation>Schleife: %1 wird über dieser Stelle in der eigenen Stückliste schon verwendet.</translation>
    </message>
    <message>
        <source>Loop: the chain of job steps of plan %1 comes back to %2 here.</source>
        <translation>Schleife: die Folge der Arbeitsgänge des Arbeitsplans %1 kehrt hier zu %2 zurück.</translation>
    </message>
    <message>
        <source>Loading stopped here: the piece list of %1 has more than %2 parts and operations.</source>
        <translation>Laden hier beendet: die Stückliste von %1 hat mehr als %2 Teile und Arbeitsgänge.</translation>
    </message>
    <message>
        <source>Loading stopped here: cancelled</source>
        <translation>Laden hier beendet: abgebrochen</translation>
    </message>
    <message>
        <source>Part %1 is not in %2.</source>
        <translation>Das Teil %1 ist nicht in %2.</translation>
    </message>
    <message>
        <source>Cannot write the report to standard output: %1.</source>
        <translation>Der Bericht kann nicht auf die Standardausgabe geschrieben werden: %1.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2.</source>
        <translation>%1 kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Ein unbekannter Fehler ist aufgetreten.</translation>
    </message>
    <message>
        <source>Main form could not be opened</source>
        <translation>Das Hauptfenster konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>The demo database is installed as %1; open it with
    %2
or name your own database file or server connection text the same way (%3 --help).</source>
        <translation>Die Demo-Datenbank ist als %1 installiert; öffnen mit
    %2
oder die eigene Datenbankdatei oder den Verbindungstext eines Servers ebenso angeben (%3 --help).</translation>
    </message>
    <message>
        <source>The demo database is installed as %1; open it with
    %2
or name your own database file or server connection text with --database (%3 --help).</source>
        <translation>Die Demo-Datenbank ist als %1 installiert; öffnen mit
    %2
oder die eigene Datenbankdatei oder den Verbindungstext eines Servers mit --database angeben (%3 --help).</translation>
    </message>
    <message>
        <source>The database file %1 has a file format version (%2) that cannot be read; only Jet 3, Jet 4 and Access 2007 to 2019 files can.</source>
        <translation>Die Datenbankdatei %1 hat eine Dateiformatversion (%2), die nicht gelesen werden kann; lesbar sind nur Jet 3, Jet 4 und Access 2007 bis 2019.</translation>
    </message>
    <message>
        <source>The database file %1 is truncated (its size, %2 bytes, is not a whole number of %3-byte pages, at least two).</source>
        <translation>Die Datenbankdatei %1 ist abgeschnitten (ihre Größe, %2 Byte, ist kein ganzes Vielfaches von Seiten zu %3 Byte, mindestens zwei).</translation>
    </message>
    <message>
        <source>The connection text names no provider.</source>
        <translation>Der Verbindungstext nennt keinen Provider.</translation>
    </message>
    <message>
        <source>The connection text names no data source (Data Source=...).</source>
        <translation>Der Verbindungstext nennt keine Datenquelle (Data Source=...).</translation>
    </message>
    <message>
        <source>The reader program %1 could not run (%2).</source>
        <translation>Das Leseprogramm %1 konnte nicht laufen (%2).</translation>
    </message>
    <message>
        <source>The PostgreSQL address cannot be used: %1.</source>
        <translation>Die PostgreSQL-Adresse ist nicht verwendbar: %1.</translation>
    </message>
    <message>
        <source>The database %1 cannot be opened: %2.</source>
        <translation>Die Datenbank %1 kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>Reading the %1 was cancelled.</source>
        <translation>Das Lesen von %1 wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The connection to the %1 was lost: %2.</source>
        <translation>Die Verbindung zu %1 ist abgerissen: %2.</translation>
    </message>
    <message>
        <source>The %1 cannot be reached: %2.</source>
        <translation>%1 ist nicht erreichbar: %2.</translation>
    </message>
    <message>
        <source>The %1 could not be read (%2): %3.</source>
        <translation>%1 konnte nicht gelesen werden (%2): %3.</translation>
    </message>
    <message>
        <source>A product of a mix is given as PART=UNITS, UNITS a positive number of at most 1e15.</source>
        <translation>Ein Erzeugnis des Bedarfs wird als PART=EINHEITEN angegeben, EINHEITEN eine positive Zahl von höchstens 1e15.</translation>
    </message>
    <message>
        <source>Resource %1 is not in %2.</source>
        <translation>Die Ressource %1 ist nicht in %2.</translation>
    </message>
    <message>
        <source>Cannot write the graph to standard output: %1.</source>
        <translation>Der Graph kann nicht auf die Standardausgabe geschrieben werden: %1.</translation>
    </message>
    <message>
        <source>The structure graph of %1 has more than %2 parts and operations (or %3 lines) within %4; lower the levels.</source>
        <translation>Der Strukturgraph von %1 hat mehr als %2 Teile und Arbeitsgänge (oder %3 Positionen) innerhalb von %4; weniger Stufen wählen.</translation>
    </message>
    <message>
        <source>The structure graph cannot be laid out: %1.</source>
        <translation>Der Strukturgraph lässt sich nicht anordnen: %1.</translation>
    </message>
    <message>
        <source>Cannot write %1: no graph is shown.</source>
        <translation>%1 kann nicht geschrieben werden: es wird kein Graph angezeigt.</translation>
    </message>
    <message>
        <source>Cannot write %1: the picture is too large for the memory.</source>
        <translation>%1 kann nicht geschrieben werden: das Bild ist zu groß für den Speicher.</translation>
    </message>
    <message>
        <source>Cannot write %1: the picture cannot be encoded as PNG.</source>
        <translation>%1 kann nicht geschrieben werden: das Bild lässt sich nicht als PNG kodieren.</translation>
    </message>
    <message>
        <source>Cannot write %1: the page cannot be laid out.</source>
        <translation>%1 kann nicht geschrieben werden: die Seite lässt sich nicht umbrechen.</translation>
    </message>
    <message>
        <source>Cannot write %1: the report has no chart.</source>
        <translation>%1 kann nicht geschrieben werden: der Bericht hat kein Diagramm.</translation>
    </message>
    <message>
        <source>Cannot write %1: a chart is written as .svg, .png or .pdf.</source>
        <translation>%1 kann nicht geschrieben werden: ein Diagramm wird als .svg, .png oder .pdf geschrieben.</translation>
    </message>
    <message>
        <source>Cannot write %1: the chart cannot be drawn.</source>
        <translation>%1 kann nicht geschrieben werden: das Diagramm lässt sich nicht zeichnen.</translation>
    </message>
    <message>
        <source>Graphviz could not start</source>
        <translation>Graphviz konnte nicht starten</translation>
    </message>
    <message>
        <source>the graph text does not parse</source>
        <translation>der Graphtext ist nicht lesbar</translation>
    </message>
    <message>
        <source>the dot layout failed</source>
        <translation>die dot-Anordnung ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Graphviz has no SVG renderer (its plugins are not installed or not configured)</source>
        <translation>Graphviz hat keine SVG-Ausgabe (seine Plugins sind nicht installiert oder nicht eingerichtet)</translation>
    </message>
    <message>
        <source>all its levels</source>
        <translation>allen seinen Stufen</translation>
    </message>
    <message>
        <source>Choose a resource in the resource list of an operation first.</source>
        <translation>Zuerst eine Ressource in der Ressourcenliste eines Arbeitsgangs wählen.</translation>
    </message>
    <message>
        <source>%1 levels</source>
        <translation>%1 Stufen</translation>
    </message>
</context>
<context>
    <name>NodeColumns</name>
    <message>
        <source>Quantity</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>&amp;Quantity per Parent</source>
        <translation>&amp;Menge je übergeordnetes Teil</translation>
    </message>
    <message>
        <source>Extended quantity</source>
        <translation>Gesamtmenge</translation>
    </message>
    <message>
        <source>&amp;Extended Quantity</source>
        <translation>&amp;Gesamtmenge</translation>
    </message>
    <message>
        <source>On hand</source>
        <translation>Bestand</translation>
    </message>
    <message>
        <source>Quantity on &amp;Hand</source>
        <translation>&amp;Bestand</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>&amp;Unit Kind</source>
        <translation>&amp;Teileart</translation>
    </message>
    <message>
        <source>operation</source>
        <translation>Arbeitsgang</translation>
    </message>
    <message>
        <source>manufactured</source>
        <translation>Fertigungsteil</translation>
    </message>
    <message>
        <source>purchased</source>
        <translation>Kaufteil</translation>
    </message>
</context>
<context>
    <name>PieceListContextMenu</name>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Expand All Below</source>
        <translation>Alles darunter aufklappen</translation>
    </message>
    <message>
        <source>Collapse All Below</source>
        <translation>Alles darunter zuklappen</translation>
    </message>
</context>
<context>
    <name>PieceListModel</name>
    <message>
        <source>manufactured part</source>
        <translation>Fertigungsteil</translation>
    </message>
    <message>
        <source>purchased part</source>
        <translation>Kaufteil</translation>
    </message>
    <message>
        <source>operation</source>
        <translation>Arbeitsgang</translation>
    </message>
    <message>
        <source>On the critical path</source>
        <translation>Auf dem kritischen Pfad</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Teil</translation>
    </message>
</context>
<context>
    <name>QComboBox</name>
    <message>
        <source>Open the combo box selection popup</source>
        <translation>Die Auswahlliste öffnen</translation>
    </message>
</context>
<context>
    <name>ReportFilter</name>
    <message>
        <source>text &quot;%1&quot;</source>
        <translation>Text &quot;%1&quot;</translation>
    </message>
    <message>
        <source>kind %1</source>
        <translation>Art %1</translation>
    </message>
    <message>
        <source>shortage only</source>
        <translation>nur Fehlmengen</translation>
    </message>
</context>
<context>
    <name>ReportPrinter</name>
    <message>
        <source>Units: </source>
        <translation>Einheiten: </translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
</context>
<context>
    <name>ReportWindow</name>
    <message>
        <source>Units:</source>
        <translation>Einheiten:</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Numbers without unit in:</source>
        <translation>Zahlen ohne Einheit in:</translation>
    </message>
    <message>
        <source>Numbers without unit in</source>
        <translation>Zahlen ohne Einheit in</translation>
    </message>
    <message>
        <source>Operations</source>
        <translation>Arbeitsgänge</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>PDF...</source>
        <translation>PDF...</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Hinweise</translation>
    </message>
    <message>
        <source>A load is running; refresh when it has ended.</source>
        <translation>Ein Ladevorgang läuft; nach seinem Ende aktualisieren.</translation>
    </message>
    <message>
        <source>Units: enter a positive number.</source>
        <translation>Einheiten: eine positive Zahl eingeben.</translation>
    </message>
    <message>
        <source>Computing... %1 lines read</source>
        <translation>Berechnung... %1 Positionen gelesen</translation>
    </message>
    <message>
        <source>Computing...</source>
        <translation>Berechnung...</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 Zeilen</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>Failed.</source>
        <translation>Fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Levels:</source>
        <translation>Stufen:</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Stufen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>XLSX, a Sheet per Assembly...</source>
        <translation>XLSX, ein Blatt je Baugruppe...</translation>
    </message>
    <message>
        <source>Excel workbooks (*.xlsx)</source>
        <translation>Excel-Arbeitsmappen (*.xlsx)</translation>
    </message>
    <message>
        <source>Export Chart</source>
        <translation>Diagramm exportieren</translation>
    </message>
    <message>
        <source>Share per product</source>
        <translation>Anteil je Erzeugnis</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>ID or description</source>
        <translation>Nummer oder Benennung</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>All kinds</source>
        <translation>Alle Arten</translation>
    </message>
    <message>
        <source>Shortage only</source>
        <translation>Nur Fehlmengen</translation>
    </message>
    <message>
        <source>%1 of %2 rows (filtered)</source>
        <translation>%1 von %2 Zeilen (gefiltert)</translation>
    </message>
    <message>
        <source> (filtered: %1)</source>
        <translation> (gefiltert: %1)</translation>
    </message>
    <message>
        <source>%1 files (*.%2)</source>
        <translation>%1-Dateien (*.%2)</translation>
    </message>
    <message>
        <source>Summarized</source>
        <translation>Summiert</translation>
    </message>
    <message>
        <source>Changes only</source>
        <translation>Nur Änderungen</translation>
    </message>
    <message>
        <source>Only the rows of a comparison by line are in the tree.</source>
        <translation>Nur die Zeilen eines Vergleichs nach Positionen stehen im Baum.</translation>
    </message>
    <message>
        <source>This row&apos;s node is not in the tree of the main window.</source>
        <translation>Der Knoten dieser Zeile ist nicht im Baum des Hauptfensters.</translation>
    </message>
    <message>
        <source>Selected in the main window.</source>
        <translation>Im Hauptfenster ausgewählt.</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>The explosion stopped at %1 parts and operations; the rows after that are missing.</source>
        <translation>Die Stückliste endet nach %1 Teilen und Arbeitsgängen; die Zeilen danach fehlen.</translation>
    </message>
    <message>
        <source>The count stopped at %1 places; the totals are incomplete.</source>
        <translation>Die Zählung endet nach %1 Stellen; die Summen sind unvollständig.</translation>
    </message>
    <message>
        <source>No bill-of-materials line uses %1.</source>
        <translation>Keine Stücklistenposition verwendet %1.</translation>
    </message>
    <message>
        <source>The tree stopped at %1 rows; the rows after that are missing and the top totals are incomplete.</source>
        <translation>Der Baum endet nach %1 Zeilen; die Zeilen danach fehlen und die Summen der obersten Teile sind unvollständig.</translation>
    </message>
    <message>
        <source>loop: %1 is already below this place</source>
        <translation>Schleife: %1 steht schon unter dieser Stelle</translation>
    </message>
    <message>
        <source>Setup time (%1)</source>
        <translation>Rüstzeit (%1)</translation>
    </message>
    <message>
        <source>Run time (%1)</source>
        <translation>Ausführungszeit (%1)</translation>
    </message>
    <message>
        <source>Times are in %1; a number without a unit is taken as %2 (%3 such time texts).</source>
        <translation>Zeiten in %1; eine Zahl ohne Einheit gilt als %2 (%3 solche Zeitangaben).</translation>
    </message>
    <message>
        <source>Operation %1 of plan %2: %3 &quot;%4&quot; is not a time; left out of the sums.</source>
        <translation>Arbeitsgang %1 des Arbeitsplans %2: %3 &quot;%4&quot; ist keine Zeit; nicht mitgezählt.</translation>
    </message>
    <message>
        <source>The operation %1 of plan %2 has no setup table for its job step type; its setup time is not counted.</source>
        <translation>Der Arbeitsgang %1 des Arbeitsplans %2 hat keine Rüsttabelle für seine Arbeitsgangart; seine Rüstzeit zählt nicht mit.</translation>
    </message>
    <message>
        <source>%1 operations have no setup table for their job step type (the first: operation %2 of plan %3); their setup time is not counted.</source>
        <translation>%1 Arbeitsgänge haben keine Rüsttabelle für ihre Arbeitsgangart (der erste: Arbeitsgang %2 des Arbeitsplans %3); ihre Rüstzeit zählt nicht mit.</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Benennung</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>Extended quantity</source>
        <translation>Gesamtmenge</translation>
    </message>
    <message>
        <source>On hand</source>
        <translation>Bestand</translation>
    </message>
    <message>
        <source>Setup time</source>
        <translation>Rüstzeit</translation>
    </message>
    <message>
        <source>Cycle time</source>
        <translation>Stückzeit</translation>
    </message>
    <message>
        <source>Resources</source>
        <translation>Ressourcen</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>manufactured</source>
        <translation>Fertigungsteil</translation>
    </message>
    <message>
        <source>purchased</source>
        <translation>Kaufteil</translation>
    </message>
    <message>
        <source>operation</source>
        <translation>Arbeitsgang</translation>
    </message>
    <message>
        <source>no setup table</source>
        <translation>keine Rüsttabelle</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>text (default)</source>
        <translation>text (Vorgabe)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>JSON-Dateien (*.json)</translation>
    </message>
    <message>
        <source>Excel workbooks (*.xlsx)</source>
        <translation>Excel-Arbeitsmappen (*.xlsx)</translation>
    </message>
    <message>
        <source>xlsx (needs --output)</source>
        <translation>xlsx (braucht --output)</translation>
    </message>
    <message>
        <source>Null quantity</source>
        <translation>Menge ist Null</translation>
    </message>
    <message>
        <source>&amp;Explosion</source>
        <translation>&amp;Strukturstückliste</translation>
    </message>
    <message>
        <source>Explosion of %1</source>
        <translation>Strukturstückliste von %1</translation>
    </message>
    <message>
        <source>the indented explosion, with operations if asked</source>
        <translation>die Strukturstückliste, auf Wunsch mit Arbeitsgängen</translation>
    </message>
    <message>
        <source>&amp;Summarized Materials</source>
        <translation>&amp;Mengenübersicht</translation>
    </message>
    <message>
        <source>Summarize from Here</source>
        <translation>Mengenübersicht ab hier</translation>
    </message>
    <message>
        <source>Summarized materials of %1</source>
        <translation>Mengenübersicht von %1</translation>
    </message>
    <message>
        <source>&amp;Where Used</source>
        <translation>&amp;Verwendungsnachweis</translation>
    </message>
    <message>
        <source>Where Used</source>
        <translation>Verwendungsnachweis</translation>
    </message>
    <message>
        <source>Where %1 is used</source>
        <translation>Verwendungsnachweis von %1</translation>
    </message>
    <message>
        <source>where the part is used, up to the top parts</source>
        <translation>Verwendung des Teils bis zu den obersten Teilen</translation>
    </message>
    <message>
        <source>&amp;Routing Totals</source>
        <translation>&amp;Arbeitsplansummen</translation>
    </message>
    <message>
        <source>Routing totals of %1</source>
        <translation>Arbeitsplansummen von %1</translation>
    </message>
    <message>
        <source>routing totals per resource; numbers without a
unit are taken in the bare unit (default min)</source>
        <translation>Arbeitsplansummen je Ressource; Zahlen ohne
Einheit gelten in der --bare-unit (Vorgabe min)</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>Ressource</translation>
    </message>
    <message>
        <source>Operations</source>
        <translation>Arbeitsgänge</translation>
    </message>
    <message>
        <source>Not parsed</source>
        <translation>Nicht lesbar</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>setup time</source>
        <translation>Rüstzeit</translation>
    </message>
    <message>
        <source>cycle time</source>
        <translation>Stückzeit</translation>
    </message>
    <message>
        <source>run time includes Null or non-number quantities, counted as 0</source>
        <translation>Ausführungszeit enthält Mengen, die Null oder keine Zahl sind, als 0 gezählt</translation>
    </message>
    <message>
        <source>The structure holds a loop: the plans below a part that stands above itself were not counted at that place.</source>
        <translation>Die Struktur enthält eine Schleife: die Arbeitspläne unter einem Teil, das über sich selbst steht, wurden an dieser Stelle nicht gezählt.</translation>
    </message>
    <message>
        <source>The count stopped at the load limit; the totals are incomplete.</source>
        <translation>Die Zählung endet an der Ladegrenze; die Summen sind unvollständig.</translation>
    </message>
    <message>
        <source>includes Null or non-number quantities, counted as 0</source>
        <translation>enthält Mengen, die Null oder keine Zahl sind, als 0 gezählt</translation>
    </message>
    <message>
        <source>loop: closes a loop at some place, not followed there</source>
        <translation>Schleife: schließt an einer Stelle eine Schleife, dort nicht weiter verfolgt</translation>
    </message>
    <message>
        <source>load limit: the walk stopped below this part</source>
        <translation>Ladegrenze: unter diesem Teil nicht weiter verfolgt</translation>
    </message>
    <message>
        <source>Total quantity</source>
        <translation>Gesamtmenge</translation>
    </message>
    <message>
        <source>Shortage</source>
        <translation>Fehlmenge</translation>
    </message>
    <message>
        <source>material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>The structure holds a loop: totals were counted place by place, and the lines below a part that stands above itself were not followed.</source>
        <translation>Die Struktur enthält eine Schleife: die Summen wurden Stelle für Stelle gezählt, und die Positionen unter einem Teil, das über sich selbst steht, wurden nicht verfolgt.</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oberstes</translation>
    </message>
    <message>
        <source>Top total</source>
        <translation>Summe im obersten Teil</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>load limit: stopped here</source>
        <translation>Ladegrenze: hier beendet</translation>
    </message>
    <message>
        <source>Share of %1</source>
        <translation>Anteil von %1</translation>
    </message>
    <message>
        <source>Totals over the mix %1 (each product with its units).</source>
        <translation>Summen über den Bedarf %1 (jedes Erzeugnis mit seinen Einheiten).</translation>
    </message>
    <message>
        <source>cut: level %1 is the last level listed</source>
        <translation>abgeschnitten: Stufe %1 ist die letzte aufgeführte Stufe</translation>
    </message>
    <message>
        <source>Listed to level %1; the rows noted &quot;cut&quot; have lines beyond it that are not listed or counted.</source>
        <translation>Aufgeführt bis Stufe %1; die Zeilen mit dem Hinweis &quot;abgeschnitten&quot; haben Positionen darunter, die weder aufgeführt noch gezählt sind.</translation>
    </message>
    <message>
        <source>Shortage for %1 units</source>
        <translation>Fehlmenge für %1 Einheiten</translation>
    </message>
    <message>
        <source>The stock allows %1 units of %2; limited by %3.</source>
        <translation>Der Bestand reicht für %1 Einheiten von %2; begrenzt durch %3.</translation>
    </message>
    <message>
        <source>No material of %1 has a counted need: the stock sets no limit.</source>
        <translation>Kein Material von %1 hat einen gezählten Bedarf: der Bestand setzt keine Grenze.</translation>
    </message>
    <message>
        <source>Quantities that are Null or not a number were counted as 0, never as a limit: %1.</source>
        <translation>Mengen, die Null oder keine Zahl sind, wurden als 0 gezählt, nie als Grenze: %1.</translation>
    </message>
    <message>
        <source>The count stopped at %1 places; the needs are incomplete, and so is the limit.</source>
        <translation>Die Zählung endet nach %1 Stellen; der Bedarf ist unvollständig und damit auch die Grenze.</translation>
    </message>
    <message>
        <source>setup time &quot;%1&quot; is no time: 0</source>
        <translation>Rüstzeit &quot;%1&quot; ist keine Zeit: 0</translation>
    </message>
    <message>
        <source>cycle time &quot;%1&quot; is no time: 0</source>
        <translation>Stückzeit &quot;%1&quot; ist keine Zeit: 0</translation>
    </message>
    <message>
        <source>One row per job step naming %1 and per top product whose structure reaches the step&apos;s plan.</source>
        <translation>Eine Zeile je Arbeitsgang, der %1 nennt, und je oberstem Erzeugnis, dessen Struktur den Arbeitsplan des Arbeitsgangs erreicht.</translation>
    </message>
    <message>
        <source>Setup time: once per place of the plan&apos;s part in %1 units of the top product.</source>
        <translation>Rüstzeit: einmal je Stelle des Teils des Arbeitsplans in %1 Einheiten des obersten Erzeugnisses.</translation>
    </message>
    <message>
        <source>%1 job steps naming the resource belong to no plan; left out.</source>
        <translation>%1 Arbeitsgänge, die die Ressource nennen, gehören zu keinem Arbeitsplan; weggelassen.</translation>
    </message>
    <message>
        <source>Own time (%1)</source>
        <translation>Eigenzeit (%1)</translation>
    </message>
    <message>
        <source>Lead time (%1)</source>
        <translation>Durchlaufzeit (%1)</translation>
    </message>
    <message>
        <source>Operation %1 of plan %2: no setup table for its type; setup counted as 0.</source>
        <translation>Arbeitsgang %1 des Arbeitsplans %2: keine Rüsttabelle für seine Art; Rüstzeit als 0 gezählt.</translation>
    </message>
    <message>
        <source>Operation %1 of plan %2: setup time &quot;%3&quot; is not a time; counted as 0.</source>
        <translation>Arbeitsgang %1 des Arbeitsplans %2: Rüstzeit &quot;%3&quot; ist keine Zeit; als 0 gezählt.</translation>
    </message>
    <message>
        <source>Operation %1 of plan %2: cycle time &quot;%3&quot; is not a time; counted as 0.</source>
        <translation>Arbeitsgang %1 des Arbeitsplans %2: Stückzeit &quot;%3&quot; ist keine Zeit; als 0 gezählt.</translation>
    </message>
    <message>
        <source>The rows: the chain that decides the lead time, from a part without components up to %1 (of equal lead times the first line&apos;s).</source>
        <translation>Die Zeilen: die Kette, die die Durchlaufzeit bestimmt, von einem Teil ohne Komponenten bis zu %1 (bei gleichen Durchlaufzeiten die der ersten Position).</translation>
    </message>
    <message>
        <source>The walk stopped at %1 places; the lead time is incomplete.</source>
        <translation>Der Durchlauf endet nach %1 Stellen; die Durchlaufzeit ist unvollständig.</translation>
    </message>
    <message>
        <source>Lines of %1</source>
        <translation>Positionen von %1</translation>
    </message>
    <message>
        <source>Parts drawn with a dashed outline have lines below the %1 levels shown.</source>
        <translation>Gestrichelt umrandete Teile haben Positionen unterhalb der %1 gezeigten Stufen.</translation>
    </message>
    <message>
        <source>Setup and run time per resource of %1, %2 unit</source>
        <translation>Rüst- und Ausführungszeit je Ressource von %1, %2 Einheit</translation>
    </message>
    <message>
        <source>Setup and run time per resource of %1, %2 units</source>
        <translation>Rüst- und Ausführungszeit je Ressource von %1, %2 Einheiten</translation>
    </message>
    <message>
        <source>Shortage per material of %1, %2 unit (the %3 largest)</source>
        <translation>Fehlmenge je Material von %1, %2 Einheit (die %3 größten)</translation>
    </message>
    <message>
        <source>Shortage per material of %1, %2 units (the %3 largest)</source>
        <translation>Fehlmenge je Material von %1, %2 Einheiten (die %3 größten)</translation>
    </message>
    <message>
        <source>Time (%1)</source>
        <translation>Zeit (%1)</translation>
    </message>
    <message>
        <source>Need per unit</source>
        <translation>Bedarf je Einheit</translation>
    </message>
    <message>
        <source>Units it allows</source>
        <translation>Mögliche Einheiten</translation>
    </message>
    <message>
        <source>limits</source>
        <translation>begrenzt</translation>
    </message>
    <message>
        <source>no counted need: sets no limit</source>
        <translation>kein gezählter Bedarf: setzt keine Grenze</translation>
    </message>
    <message>
        <source>below a Null or non-number quantity at some place, counted as 0 there</source>
        <translation>an einer Stelle unter einer Menge, die Null oder keine Zahl ist, dort als 0 gezählt</translation>
    </message>
    <message>
        <source>The structure holds a loop: needs were counted place by place, and the lines below a part that stands above itself were not followed.</source>
        <translation>Die Struktur enthält eine Schleife: der Bedarf wurde Stelle für Stelle gezählt, und die Positionen unter einem Teil, das über sich selbst steht, wurden nicht verfolgt.</translation>
    </message>
    <message>
        <source>Model: each sub-assembly is made before its parent, the components of a part side by side.</source>
        <translation>Modell: jede Baugruppe wird vor ihrem übergeordneten Teil gefertigt, die Komponenten eines Teils nebeneinander.</translation>
    </message>
    <message>
        <source>A part&apos;s own time: its operations&apos; setup times plus cycle time times the units needed there.</source>
        <translation>Eigenzeit eines Teils: die Rüstzeiten seiner Arbeitsgänge plus Stückzeit mal den dort benötigten Einheiten.</translation>
    </message>
    <message>
        <source>Its lead time: the own time after the longest lead time of its components.</source>
        <translation>Seine Durchlaufzeit: die Eigenzeit nach der längsten Durchlaufzeit seiner Komponenten.</translation>
    </message>
    <message>
        <source>The structure holds a loop: a line leading back to a part on its path was not followed.</source>
        <translation>Die Struktur enthält eine Schleife: eine Position, die zu einem Teil auf ihrem Pfad zurückführt, wurde nicht verfolgt.</translation>
    </message>
    <message>
        <source>error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>missing table</source>
        <translation>fehlende Tabelle</translation>
    </message>
    <message>
        <source>key with blanks</source>
        <translation>Schlüssel mit Leerzeichen</translation>
    </message>
    <message>
        <source>keys differing in case</source>
        <translation>Schlüssel, die sich in Groß-/Kleinschreibung unterscheiden</translation>
    </message>
    <message>
        <source>part without ID</source>
        <translation>Teil ohne Nummer</translation>
    </message>
    <message>
        <source>plan ID not the part&apos;s ID</source>
        <translation>Arbeitsplannummer nicht die Teilenummer</translation>
    </message>
    <message>
        <source>no plan row</source>
        <translation>keine Arbeitsplanzeile</translation>
    </message>
    <message>
        <source>line without material</source>
        <translation>Position ohne Material</translation>
    </message>
    <message>
        <source>unknown material</source>
        <translation>unbekanntes Material</translation>
    </message>
    <message>
        <source>duplicate line</source>
        <translation>doppelte Position</translation>
    </message>
    <message>
        <source>quantity</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>BOM loop</source>
        <translation>Stücklistenschleife</translation>
    </message>
    <message>
        <source>no first step</source>
        <translation>kein erster Arbeitsgang</translation>
    </message>
    <message>
        <source>first step missing</source>
        <translation>erster Arbeitsgang fehlt</translation>
    </message>
    <message>
        <source>step chain loop</source>
        <translation>Schleife in der Arbeitsgangfolge</translation>
    </message>
    <message>
        <source>step chain break</source>
        <translation>Bruch in der Arbeitsgangfolge</translation>
    </message>
    <message>
        <source>step without plan</source>
        <translation>Arbeitsgang ohne Arbeitsplan</translation>
    </message>
    <message>
        <source>step not reached</source>
        <translation>Arbeitsgang nicht erreicht</translation>
    </message>
    <message>
        <source>time not parsed</source>
        <translation>Zeit nicht lesbar</translation>
    </message>
    <message>
        <source>resource used once</source>
        <translation>Ressource einmal verwendet</translation>
    </message>
    <message>
        <source>material not used</source>
        <translation>Material nicht verwendet</translation>
    </message>
    <message>
        <source>part not reached</source>
        <translation>Teil nicht erreicht</translation>
    </message>
    <message>
        <source>Severity</source>
        <translation>Schwere</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>Bedeutung</translation>
    </message>
    <message>
        <source>No findings: the database checks clean.</source>
        <translation>Keine Befunde: die Datenbank ist in Ordnung.</translation>
    </message>
    <message>
        <source>summarized materials with shortage; several
PART=UNITS (or --demand FILE) for a mix</source>
        <translation>Mengenübersicht mit Fehlmengen; mehrere
PART=EINHEITEN (oder --demand DATEI) für einen
Bedarf</translation>
    </message>
    <message>
        <source>&amp;Buildable</source>
        <translation>&amp;Herstellbar</translation>
    </message>
    <message>
        <source>Buildable units of %1</source>
        <translation>Herstellbare Einheiten von %1</translation>
    </message>
    <message>
        <source>how many units the stock allows, the limiting
material first; shortage for --units N</source>
        <translation>wie viele Einheiten der Bestand erlaubt, das
begrenzende Material zuerst; Fehlmenge für
--units N</translation>
    </message>
    <message>
        <source>&amp;Check Database</source>
        <translation>Datenbank &amp;prüfen</translation>
    </message>
    <message>
        <source>Check of the database</source>
        <translation>Prüfung der Datenbank</translation>
    </message>
    <message>
        <source>checks every table; one row per finding,
exit status 6 when there are findings</source>
        <translation>prüft jede Tabelle; eine Zeile je Befund,
Rückgabewert 6, wenn es Befunde gibt</translation>
    </message>
    <message>
        <source>Resource &amp;Use</source>
        <translation>Ressourcen&amp;nutzung</translation>
    </message>
    <message>
        <source>Where resource %1 is used</source>
        <translation>Verwendung der Ressource %1</translation>
    </message>
    <message>
        <source>the job steps naming the resource, their
plans, top products and minutes</source>
        <translation>die Arbeitsgänge, die die Ressource nennen, ihre
Arbeitspläne, obersten Erzeugnisse und Minuten</translation>
    </message>
    <message>
        <source>Critical path of %1</source>
        <translation>Kritischer Pfad von %1</translation>
    </message>
    <message>
        <source>the chain of operations that decides the
lead time, with each step&apos;s minutes</source>
        <translation>die Kette der Arbeitsgänge, die die
Durchlaufzeit bestimmt, mit den Minuten jedes
Arbeitsgangs</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Run time</source>
        <translation>Ausführungszeit</translation>
    </message>
    <message>
        <source>No operation has a resource.</source>
        <translation>Kein Arbeitsgang hat eine Ressource.</translation>
    </message>
    <message>
        <source>No material is short.</source>
        <translation>Kein Material fehlt.</translation>
    </message>
    <message>
        <source>Plan</source>
        <translation>Arbeitsplan</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Arbeitsgang</translation>
    </message>
    <message>
        <source>Top product</source>
        <translation>Oberstes Erzeugnis</translation>
    </message>
    <message>
        <source>no setup table: setup 0</source>
        <translation>keine Rüsttabelle: Rüstzeit 0</translation>
    </message>
    <message>
        <source>Run time: the cycle time times the extended quantity.</source>
        <translation>Ausführungszeit: die Stückzeit mal die Gesamtmenge.</translation>
    </message>
    <message>
        <source>The structure holds a loop: the places below a part that stands above itself were not counted.</source>
        <translation>Die Struktur enthält eine Schleife: die Stellen unter einem Teil, das über sich selbst steht, wurden nicht gezählt.</translation>
    </message>
    <message>
        <source>Lines drawn dashed in red lead back up to a part or job step above them: they close a loop.</source>
        <translation>Rot gestrichelte Linien führen zu einem Teil oder Arbeitsgang über ihnen zurück: sie schließen eine Schleife.</translation>
    </message>
    <message>
        <source>Lines whose quantity is Null or not a number are labelled &quot;?&quot;.</source>
        <translation>Positionen, deren Menge Null oder keine Zahl ist, sind mit &quot;?&quot; beschriftet.</translation>
    </message>
    <message>
        <source>HTML pages (*.html)</source>
        <translation>HTML-Seiten (*.html)</translation>
    </message>
    <message>
        <source>html (one page to browse offline)</source>
        <translation>html (eine Seite zum Lesen ohne Netz)</translation>
    </message>
    <message>
        <source>%1, counted as 0</source>
        <translation>%1, als 0 gezählt</translation>
    </message>
    <message>
        <source>quantity &quot;%1&quot; is not a number</source>
        <translation>Menge &quot;%1&quot; ist keine Zahl</translation>
    </message>
    <message>
        <source>Comparison of %1 in %2 with %3 in %4</source>
        <translation>Vergleich von %1 in %2 mit %3 in %4</translation>
    </message>
    <message>
        <source>Before: %1 in %2; after: %3 in %4.</source>
        <translation>Vorher: %1 in %2; nachher: %3 in %4.</translation>
    </message>
    <message>
        <source>Summarized totals for %1 units.</source>
        <translation>Summen der Mengenübersicht für %1 Einheiten.</translation>
    </message>
    <message>
        <source>%1: the structure holds a loop; the lines below a part that stands above itself were not followed.</source>
        <translation>%1: die Struktur enthält eine Schleife; die Positionen unter einem Teil, das über sich selbst steht, wurden nicht verfolgt.</translation>
    </message>
    <message>
        <source>%1: the count stopped at %2 places; the totals are incomplete.</source>
        <translation>%1: die Zählung endet nach %2 Stellen; die Summen sind unvollständig.</translation>
    </message>
    <message>
        <source>%1: the walk stopped at %2 parts and operations; the nodes after that are missing.</source>
        <translation>%1: der Durchlauf endet nach %2 Teilen und Arbeitsgängen; die Knoten danach fehlen.</translation>
    </message>
    <message>
        <source>added</source>
        <translation>hinzugefügt</translation>
    </message>
    <message>
        <source>removed</source>
        <translation>entfernt</translation>
    </message>
    <message>
        <source>changed</source>
        <translation>geändert</translation>
    </message>
    <message>
        <source>loop</source>
        <translation>Schleife</translation>
    </message>
    <message>
        <source>load limit</source>
        <translation>Ladegrenze</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Änderung</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vorher</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Nachher</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Differenz</translation>
    </message>
    <message>
        <source>Shortage before</source>
        <translation>Fehlmenge vorher</translation>
    </message>
    <message>
        <source>Shortage after</source>
        <translation>Fehlmenge nachher</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Merkmal</translation>
    </message>
    <message>
        <source>Nodes</source>
        <translation>Knoten</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Critical &amp;Path</source>
        <translation>&amp;Kritischer Pfad</translation>
    </message>
    <message>
        <source>C&amp;ompare...</source>
        <translation>Ver&amp;gleichen...</translation>
    </message>
    <message>
        <source>Compare With...</source>
        <translation>Vergleichen mit...</translation>
    </message>
    <message>
        <source>Comparison of %1</source>
        <translation>Vergleich von %1</translation>
    </message>
    <message>
        <source>[--operations] [--summarized] [--all] [--exit-code]
what changed from PART here to PART (or B) in
database Y: lines added, removed and changed;
--summarized: the summarized totals</source>
        <translation>[--operations] [--summarized] [--all] [--exit-code]
was sich von PART hier zu PART (oder B) in der
Datenbank Y geändert hat: Positionen hinzugefügt,
entfernt und geändert; --summarized: die Summen
der Mengenübersicht</translation>
    </message>
</context>
<context>
    <name>ReportsMenu</name>
    <message>
        <source>&amp;Reports</source>
        <translation>&amp;Berichte</translation>
    </message>
</context>
<context>
    <name>StructureGraphWindow</name>
    <message>
        <source>Structure graph of %1</source>
        <translation>Strukturgraph von %1</translation>
    </message>
    <message>
        <source>&amp;Levels:</source>
        <translation>&amp;Stufen:</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Stufen</translation>
    </message>
    <message>
        <source>&amp;Operations</source>
        <translation>&amp;Arbeitsgänge</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>SVG files (*.svg)</source>
        <translation>SVG-Dateien (*.svg)</translation>
    </message>
    <message>
        <source>PNG files (*.png)</source>
        <translation>PNG-Dateien (*.png)</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>A load is running; change the levels when it has ended.</source>
        <translation>Ein Laden läuft; die Stufen nach seinem Ende ändern.</translation>
    </message>
    <message>
        <source>Drawing...</source>
        <translation>Zeichnen...</translation>
    </message>
    <message>
        <source>%1 parts and operations, %2 lines</source>
        <translation>%1 Teile und Arbeitsgänge, %2 Positionen</translation>
    </message>
    <message>
        <source>No graph.</source>
        <translation>Kein Graph.</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Load piece list with operations</source>
        <translation>Stückliste mit Arbeitsgängen laden</translation>
    </message>
    <message>
        <source>Load piece list</source>
        <translation>Stückliste laden</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(leer)</translation>
    </message>
    <message>
        <source>Piece list</source>
        <translation>Stückliste</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Teil</translation>
    </message>
    <message>
        <source>Resources</source>
        <translation>Ressourcen</translation>
    </message>
    <message>
        <source>Show C&amp;ritical Path</source>
        <translation>K&amp;ritischen Pfad zeigen</translation>
    </message>
    <message>
        <source>Show Critical Path</source>
        <translation>Kritischen Pfad zeigen</translation>
    </message>
    <message>
        <source>Export Piece List</source>
        <translation>Stückliste exportieren</translation>
    </message>
    <message>
        <source>HTML pages (*.html)</source>
        <translation>HTML-Seiten (*.html)</translation>
    </message>
</context>
</TS>
