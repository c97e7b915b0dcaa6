<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutBox</name>
    <message>
        <source>A read-only viewer for manufacturing product databases.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database: none open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Libraries:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ApplicationInfo</name>
    <message>
        <source>Open Product Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Database Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PostgreSQL address (postgresql://host/database) or connection text
(Provider=PostgreSQL;host=...;dbname=...). Passwords come from the
PostgreSQL password file, never from here:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product databases (*.mdb *.accdb);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BomCommandLine</name>
    <message>
        <source>the manufactured parts (those with BOM lines)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, or </source>
        <translation type="unfinished"></translation>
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
  --csv-title      csv: the title, the part and the units above the header row
  --csv-raw        csv: texts as they are; without it a text starting with
                   = + - @, a tab or a CR gets a leading &apos; (a spreadsheet would run
                   it as a formula); numbers are never changed
  --help, --version

Exit status: 0 success, 2 usage error, 3 the database cannot be opened or read,
4 the part is not in the database, 1 the output cannot be written.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try &apos;vantorel-bom --help&apos; for more information.</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DatabaseOpener</name>
    <message>
        <source>the database server</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DetailRowTable</name>
    <message>
        <source>Part ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cycle Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantity on hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resources</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FindCommands</name>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find nodes containing:</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported %1 tables, %2 rows into schema %3 of the %4.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoadRunner</name>
    <message>
        <source>Loading %1: %2 parts and operations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open &amp;Server...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Expand All Below</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Collapse All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find &amp;Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(none)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>The database file %1 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database file %1 cannot be reached (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database file %1 is a folder, not a database file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database file %1 is not a regular file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database file %1 cannot be read (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database file %1 is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database file %1 is not a Jet database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database file %1 is encrypted; Vantorel cannot open encrypted databases.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database file %1 is damaged (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database %1 has no table named %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database %1 has no column named %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The query could not run on the database %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database %1 cannot be shown: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The piece list of %1 has more than %2 parts and operations; only that many are shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No node contains &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot print.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load a piece list or choose a part first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No database is open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wait until the load has ended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text names no database server: give a postgresql:// address or a connection text starting with Provider=PostgreSQL;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PieceListContextMenu</name>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand All Below</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse All Below</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QComboBox</name>
    <message>
        <source>Open the combo box selection popup</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportPrinter</name>
    <message>
        <source>Units: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportWindow</name>
    <message>
        <source>Units:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numbers without unit in:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numbers without unit in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A load is running; refresh when it has ended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units: enter a positive number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Computing... %1 lines read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Computing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>The explosion stopped at %1 parts and operations; the rows after that are missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The count stopped at %1 places; the totals are incomplete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No bill-of-materials line uses %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tree stopped at %1 rows; the rows after that are missing and the top totals are incomplete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>loop: %1 is already below this place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup time (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run time (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Times are in %1; a number without a unit is taken as %2 (%3 such time texts).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation %1 of plan %2: %3 &quot;%4&quot; is not a time; left out of the sums.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The operation %1 of plan %2 has no setup table for its job step type; its setup time is not counted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 operations have no setup table for their job step type (the first: operation %2 of plan %3); their setup time is not counted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extended quantity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cycle time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>manufactured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>purchased</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no setup table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>text (default)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excel workbooks (*.xlsx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>xlsx (needs --output)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Null quantity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Explosion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Explosion of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the indented explosion, with operations if asked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Summarized Materials</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summarize from Here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summarized materials of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>summarized materials with shortage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Where Used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where Used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where %1 is used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>where the part is used, up to the top parts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Routing Totals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Routing totals of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>routing totals per resource; numbers without a
unit are taken in the bare unit (default min)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resource</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not parsed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(none)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>setup time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cycle time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>run time includes Null or non-number quantities, counted as 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The structure holds a loop: the plans below a part that stands above itself were not counted at that place.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The count stopped at the load limit; the totals are incomplete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>includes Null or non-number quantities, counted as 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>loop: closes a loop at some place, not followed there</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>load limit: the walk stopped below this part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total quantity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>material</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The structure holds a loop: totals were counted place by place, and the lines below a part that stands above itself were not followed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>load limit: stopped here</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportsMenu</name>
    <message>
        <source>&amp;Reports</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Load piece list with operations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load piece list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Piece list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resources</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
