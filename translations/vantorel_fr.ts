<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AboutBox</name>
    <message>
        <source>A read-only viewer for manufacturing product databases.</source>
        <translation>Une visionneuse en lecture seule pour les bases de données produit de la fabrication.</translation>
    </message>
    <message>
        <source>Database: none open</source>
        <translation>Base de données : aucune ouverte</translation>
    </message>
    <message>
        <source>Database: %1</source>
        <translation>Base de données : %1</translation>
    </message>
    <message>
        <source>Format: %1</source>
        <translation>Format : %1</translation>
    </message>
    <message>
        <source>Libraries:</source>
        <translation>Bibliothèques :</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
</context>
<context>
    <name>ApplicationInfo</name>
    <message>
        <source>Open Product Database</source>
        <translation>Ouvrir une base de données produit</translation>
    </message>
    <message>
        <source>Open Database Server</source>
        <translation>Ouvrir un serveur de base de données</translation>
    </message>
    <message>
        <source>PostgreSQL address (postgresql://host/database) or connection text
(Provider=PostgreSQL;host=...;dbname=...). Passwords come from the
PostgreSQL password file, never from here:</source>
        <translation>Adresse PostgreSQL (postgresql://host/database) ou texte de connexion
(Provider=PostgreSQL;host=...;dbname=...). Les mots de passe viennent du
fichier de mots de passe PostgreSQL, jamais d&apos;ici :</translation>
    </message>
    <message>
        <source>Product databases (*.mdb *.accdb);;All files (*)</source>
        <translation>Bases de données produit (*.mdb *.accdb);;Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>BomCommandLine</name>
    <message>
        <source>the manufactured parts (those with BOM lines)</source>
        <translation>les articles fabriqués (avec lignes de nomenclature)</translation>
    </message>
    <message>
        <source>, or </source>
        <translation> ou </translation>
    </message>
    <message>
        <source>Try &apos;vantorel-bom --help&apos; for more information.</source>
        <translation>Pour en savoir plus : &apos;vantorel-bom --help&apos;.</translation>
    </message>
    <message>
        <source>--database needs a file name</source>
        <translation>--database demande un nom de fichier</translation>
    </message>
    <message>
        <source>--output needs a file name</source>
        <translation>--output demande un nom de fichier</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>aucune commande donnée</translation>
    </message>
    <message>
        <source>parts takes no part</source>
        <translation>parts ne prend pas d&apos;article</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>commande inconnue « %1 »</translation>
    </message>
    <message>
        <source>unknown format &quot;%1&quot; (%2)</source>
        <translation>format inconnu « %1 » (%2)</translation>
    </message>
    <message>
        <source>unexpected argument &quot;%1&quot;</source>
        <translation>argument inattendu « %1 »</translation>
    </message>
    <message>
        <source>--units needs a positive number, not &quot;%1&quot;</source>
        <translation>--units demande un nombre positif, pas « %1 »</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 demande une valeur</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 ne prend pas de valeur</translation>
    </message>
    <message>
        <source>%1 needs a part</source>
        <translation>%1 demande un article</translation>
    </message>
    <message>
        <source>--units takes at most 1e15 units, not &quot;%1&quot;</source>
        <translation>--units prend au plus 1e15 unités, pas « %1 »</translation>
    </message>
    <message>
        <source>unknown bare unit &quot;%1&quot; (s, min or h)</source>
        <translation>unité inconnue « %1 » (s, min ou h)</translation>
    </message>
    <message>
        <source>--operations belongs to %1</source>
        <translation>--operations va avec %1</translation>
    </message>
    <message>
        <source>--bare-unit belongs to %1</source>
        <translation>--bare-unit va avec %1</translation>
    </message>
    <message>
        <source>%1 belongs to --format csv</source>
        <translation>%1 va avec --format csv</translation>
    </message>
    <message>
        <source>--format %1 needs --output FILE</source>
        <translation>--format %1 demande --output FICHIER</translation>
    </message>
    <message>
        <source>the structure as a graph (--format dot or svg):
each distinct part once, an edge per line</source>
        <translation>la structure en graphe (--format dot ou svg) :
chaque article une fois, un arc par ligne</translation>
    </message>
    <message>
        <source>--demand needs a file name</source>
        <translation>--demand demande un nom de fichier</translation>
    </message>
    <message>
        <source>--units belongs to a bare PART; a mix gives each product&apos;s units as PART=UNITS or in the --demand file</source>
        <translation>--units va avec un PART seul ; dans un besoin de plusieurs produits, les unités de chaque produit s&apos;écrivent PART=UNITÉS ou dans le fichier --demand</translation>
    </message>
    <message>
        <source>graph needs a part</source>
        <translation>graph demande un article</translation>
    </message>
    <message>
        <source>--units does not belong to graph</source>
        <translation>--units ne va pas avec graph</translation>
    </message>
    <message>
        <source>--sheet-per-assembly belongs to explode with --format xlsx</source>
        <translation>--sheet-per-assembly va avec explode et --format xlsx</translation>
    </message>
    <message>
        <source>unknown graph format &quot;%1&quot; (dot or svg)</source>
        <translation>format de graphe inconnu « %1 » (dot ou svg)</translation>
    </message>
    <message>
        <source>%1 takes no argument</source>
        <translation>%1 ne prend pas d&apos;argument</translation>
    </message>
    <message>
        <source>%1 needs a resource</source>
        <translation>%1 demande une ressource</translation>
    </message>
    <message>
        <source>--levels needs a whole number from 1 to 99, not &quot;%1&quot;</source>
        <translation>--levels demande un nombre entier de 1 à 99, pas « %1 »</translation>
    </message>
    <message>
        <source>--operations belongs to %1 or graph</source>
        <translation>--operations va avec %1 ou graph</translation>
    </message>
    <message>
        <source>%1 takes no --units: it checks the whole database</source>
        <translation>%1 ne prend pas --units : il vérifie toute la base</translation>
    </message>
    <message>
        <source>--levels belongs to %1 or graph</source>
        <translation>--levels va avec %1 ou graph</translation>
    </message>
    <message>
        <source>--levels needs a whole number of levels (0 for the part alone), not %1</source>
        <translation>--levels demande un nombre entier de niveaux (0 pour l&apos;article seul), pas %1</translation>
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
        <translation>Usage : vantorel-bom [--database FICHIER] COMMANDE [ARGUMENTS] [--units N]
                    [--format %1] [--output FICHIER]
                    [--csv-title] [--csv-raw]

Rapports de fabrication sur une base de données produit, en lecture seule : un
fichier Jet / Access ou sa copie sur un serveur PostgreSQL.

Commandes :
%2
Options :
  --database FICHIER
                   la base (par défaut : qedo.mdb à côté de ce programme) : un
                   fichier Jet / Access (.mdb, .accdb), le texte de connexion
                   d&apos;un serveur PostgreSQL (« Provider=PostgreSQL;host=...;
                   dbname=... ») ou une URI postgresql://
  --units N        nombre d&apos;unités de PART (1 par défaut, 1e15 au plus)
%3  --output FICHIER écrire dans FICHIER au lieu de la sortie standard (en entier
                   ou pas du tout)
  --levels N       explode, summary, where-used : jusqu&apos;au niveau N seulement
                   (0 : l&apos;article seul) ; un article ayant des lignes au-delà est
                   marqué « coupé » ; graph : les articles jusqu&apos;à N lignes sous
                   PART (1 à 99 ; tous par défaut)
  --demand FICHIER summary : le besoin tiré d&apos;un CSV d&apos;enregistrements
                   article,unités
  --by-product     summary : une colonne par produit avec sa part de chaque total
  --sheet-per-assembly
                   explode en xlsx : une feuille par article fabriqué, avec ses
                   propres lignes
  --csv-title      csv : le titre, l&apos;article et les unités au-dessus de l&apos;en-tête
  --csv-raw        csv : les textes tels quels ; sans cette option, un texte qui
                   commence par = + - @, une tabulation ou un CR reçoit un &apos;
                   devant (un tableur l&apos;exécuterait comme formule) ; les nombres
                   ne changent jamais
  --with Y         compare : l&apos;autre base (un fichier ou le texte de connexion
                   d&apos;un serveur) ; --with-part B : son article (par défaut : la
                   même référence) ; --summarized : les totaux récapitulés au
                   lieu des lignes ; --all : aussi les lignes inchangées ;
                   --exit-code : code de sortie 5 quand les deux diffèrent
  --help, --version

Code de sortie : 0 succès, 2 erreur d&apos;usage ou fichier --demand incorrect, 3 la
base ne peut être ouverte ni lue, 4 l&apos;article n&apos;est pas dans la base, 1 la sortie
ne peut être écrite, 6 la vérification a trouvé quelque chose (ses constats sont
le rapport) ; compare avec --exit-code : 0 les deux sont identiques, 5 ils
diffèrent.

Exemple :
  vantorel-bom --database ancien.mdb compare P100 --with nouveau.mdb --format csv
</translation>
    </message>
    <message>
        <source>--with needs a database</source>
        <translation>--with demande une base de données</translation>
    </message>
    <message>
        <source>--with-part needs a part</source>
        <translation>--with-part demande un article</translation>
    </message>
    <message>
        <source>%1 needs --with DATABASE</source>
        <translation>%1 demande --with BASE</translation>
    </message>
    <message>
        <source>%1 belongs to %2</source>
        <translation>%1 va avec %2</translation>
    </message>
</context>
<context>
    <name>ChartView</name>
    <message>
        <source>Chart</source>
        <translation>Graphique</translation>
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
        <translation>Usage : vantorel [OPTIONS] [FICHIER]
Affiche la structure produit d&apos;une base de données produit (un fichier
Jet / Access), en lecture seule.

FICHIER         la base de données à ouvrir (.mdb ou .accdb) ; sans lui, qedo.mdb
                dans le dossier de l&apos;exécutable ; une URI postgresql:// ou un
                texte « Provider=PostgreSQL;... » ouvre ce serveur de bases

Options :
  --ask         sans FICHIER, choisir d&apos;abord la base dans une boîte de dialogue
                (Annuler termine le programme avec le statut 0)
  -h, --help    afficher cette aide et quitter
  -V, --version afficher la version et quitter
  --            fin des options (pour un FICHIER dont le nom commence par &apos;-&apos;)

Code de sortie : 0 quand la fenêtre a été fermée normalement, 1 quand la base
n&apos;a pas pu être ouverte, 2 pour une ligne de commande inutilisable.
</translation>
    </message>
    <message>
        <source>vantorel: unknown option &apos;%1&apos; (see vantorel --help)</source>
        <translation>vantorel : option inconnue &apos;%1&apos; (voir vantorel --help)</translation>
    </message>
    <message>
        <source>vantorel: one database file at most, but &apos;%1&apos; follows &apos;%2&apos; (see vantorel --help)</source>
        <translation>vantorel : un seul fichier de base de données au plus, mais &apos;%1&apos; suit &apos;%2&apos; (voir vantorel --help)</translation>
    </message>
    <message>
        <source>vantorel: the database file name is empty (see vantorel --help)</source>
        <translation>vantorel : le nom du fichier de base de données est vide (voir vantorel --help)</translation>
    </message>
</context>
<context>
    <name>CompareDialog</name>
    <message>
        <source>Compare %1 With</source>
        <translation>Comparer %1 avec</translation>
    </message>
    <message>
        <source>Compare with the part in:</source>
        <translation>Comparer avec l&apos;article de :</translation>
    </message>
    <message>
        <source>The database shown (%1)</source>
        <translation>La base de données affichée (%1)</translation>
    </message>
    <message>
        <source>A &amp;file:</source>
        <translation>Un &amp;fichier :</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Parcourir...</translation>
    </message>
    <message>
        <source>Compare With</source>
        <translation>Comparer avec</translation>
    </message>
    <message>
        <source>Databases (*.mdb *.accdb);;All files (*)</source>
        <translation>Bases de données (*.mdb *.accdb);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>A &amp;recent file:</source>
        <translation>Un fichier &amp;récent :</translation>
    </message>
    <message>
        <source>Recent file</source>
        <translation>Fichier récent</translation>
    </message>
    <message>
        <source>A &amp;server:</source>
        <translation>Un &amp;serveur :</translation>
    </message>
    <message>
        <source>Server connection text</source>
        <translation>Texte de connexion du serveur</translation>
    </message>
    <message>
        <source>&amp;Part:</source>
        <translation>&amp;Article :</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Article</translation>
    </message>
    <message>
        <source>Enter the server&apos;s connection text.</source>
        <translation>Saisissez le texte de connexion du serveur.</translation>
    </message>
    <message>
        <source>Choose the database file.</source>
        <translation>Choisissez le fichier de base de données.</translation>
    </message>
    <message>
        <source>Enter the part to compare with.</source>
        <translation>Saisissez l&apos;article avec lequel comparer.</translation>
    </message>
</context>
<context>
    <name>DatabaseOpener</name>
    <message>
        <source>the database server</source>
        <translation>le serveur de base de données</translation>
    </message>
</context>
<context>
    <name>DemandEditor</name>
    <message>
        <source>Also in the mix:</source>
        <translation>Aussi dans le besoin :</translation>
    </message>
    <message>
        <source>Also in the mix</source>
        <translation>Aussi dans le besoin</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Article</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unités</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Also in the mix, row %1: enter a part.</source>
        <translation>Aussi dans le besoin, ligne %1 : saisir un article.</translation>
    </message>
    <message>
        <source>Also in the mix, row %1: enter a positive number of units.</source>
        <translation>Aussi dans le besoin, ligne %1 : saisir un nombre d&apos;unités positif.</translation>
    </message>
    <message>
        <source>Also in the mix, row %1: %2 is not in the database.</source>
        <translation>Aussi dans le besoin, ligne %1 : %2 n&apos;est pas dans la base.</translation>
    </message>
</context>
<context>
    <name>DetailRowTable</name>
    <message>
        <source>Part ID</source>
        <translation>Référence</translation>
    </message>
    <message>
        <source>Operation ID</source>
        <translation>Opération</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Désignation</translation>
    </message>
    <message>
        <source>Part Type</source>
        <translation>Type d&apos;article</translation>
    </message>
    <message>
        <source>Setup Time</source>
        <translation>Temps de réglage</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Quantité</translation>
    </message>
    <message>
        <source>Cycle Time</source>
        <translation>Temps unitaire</translation>
    </message>
    <message>
        <source>Quantity on hand</source>
        <translation>Stock disponible</translation>
    </message>
    <message>
        <source>Resources</source>
        <translation>Ressources</translation>
    </message>
</context>
<context>
    <name>FindCommands</name>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Find nodes containing:</source>
        <translation>Rechercher les nœuds contenant :</translation>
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
        <translation>usage : vantorel-import FICHIER.mdb URI [--schema NOM]
  Copie chaque table du fichier Jet FICHIER.mdb dans le schéma NOM (public par
  défaut) de la base PostgreSQL URI (postgresql://host/db ou
  « Provider=PostgreSQL;host=...;dbname=... »), en remplaçant un import antérieur.
  Les mots de passe viennent du fichier de mots de passe PostgreSQL, d&apos;un
  fichier de service ou de PGPASSWORD, jamais de la ligne de commande.
  --help, --version
</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>%1: %2 rows</source>
        <translation>%1 : %2 lignes</translation>
    </message>
    <message>
        <source>Imported %1 tables, %2 rows into schema %3 of the %4.</source>
        <translation>%1 tables, %2 lignes importées dans le schéma %3 du %4.</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Langue</translation>
    </message>
    <message>
        <source>As the &amp;Desktop Says</source>
        <translation>Comme le &amp;bureau</translation>
    </message>
    <message>
        <source>A new choice applies from the next start.</source>
        <translation>Un nouveau choix vaut dès le prochain démarrage.</translation>
    </message>
</context>
<context>
    <name>LoadRunner</name>
    <message>
        <source>Loading %1: %2 parts and operations</source>
        <translation>Chargement de %1 : %2 articles et opérations</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Arrêt en cours...</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Ouvrir...</translation>
    </message>
    <message>
        <source>Open &amp;Server...</source>
        <translation>Ouvrir un &amp;serveur...</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>Fichiers &amp;récents</translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation>Re&amp;charger</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Expand All Below</source>
        <translation>&amp;Développer tout en dessous</translation>
    </message>
    <message>
        <source>&amp;Collapse All</source>
        <translation>&amp;Réduire tout</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>Re&amp;chercher...</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>Rechercher le &amp;suivant</translation>
    </message>
    <message>
        <source>Find &amp;Previous</source>
        <translation>Rechercher le &amp;précédent</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;ide</translation>
    </message>
    <message>
        <source>&amp;About %1</source>
        <translation>À &amp;propos de %1</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(aucun)</translation>
    </message>
    <message>
        <source>Export Piece &amp;List...</source>
        <translation>&amp;Exporter la nomenclature...</translation>
    </message>
    <message>
        <source>Expand to &amp;Level</source>
        <translation>Développer jusqu&apos;au &amp;niveau</translation>
    </message>
    <message>
        <source>Colu&amp;mns</source>
        <translation>Colo&amp;nnes</translation>
    </message>
    <message>
        <source>Structure &amp;Graph...</source>
        <translation>&amp;Graphe de structure...</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>The database file %1 does not exist.</source>
        <translation>Le fichier de base de données %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The database file %1 cannot be reached (%2).</source>
        <translation>Le fichier de base de données %1 est inaccessible (%2).</translation>
    </message>
    <message>
        <source>The database file %1 is a folder, not a database file.</source>
        <translation>Le fichier de base de données %1 est un dossier, pas un fichier de base de données.</translation>
    </message>
    <message>
        <source>The database file %1 is not a regular file.</source>
        <translation>Le fichier de base de données %1 n&apos;est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>The database file %1 cannot be read (%2).</source>
        <translation>Le fichier de base de données %1 ne peut pas être lu (%2).</translation>
    </message>
    <message>
        <source>The database file %1 is empty.</source>
        <translation>Le fichier de base de données %1 est vide.</translation>
    </message>
    <message>
        <source>The database file %1 is not a Jet database.</source>
        <translation>Le fichier de base de données %1 n&apos;est pas une base Jet.</translation>
    </message>
    <message>
        <source>The database file %1 is encrypted; Vantorel cannot open encrypted databases.</source>
        <translation>Le fichier de base de données %1 est chiffré ; Vantorel ne peut pas ouvrir de bases chiffrées.</translation>
    </message>
    <message>
        <source>The database file %1 is damaged (%2).</source>
        <translation>Le fichier de base de données %1 est endommagé (%2).</translation>
    </message>
    <message>
        <source>The database %1 has no table named %2.</source>
        <translation>La base de données %1 n&apos;a pas de table nommée %2.</translation>
    </message>
    <message>
        <source>The database %1 has no column named %2.</source>
        <translation>La base de données %1 n&apos;a pas de colonne nommée %2.</translation>
    </message>
    <message>
        <source>The query could not run on the database %1.</source>
        <translation>La requête n&apos;a pas pu s&apos;exécuter sur la base de données %1.</translation>
    </message>
    <message>
        <source>The database %1 cannot be shown: %2</source>
        <translation>La base de données %1 ne peut pas être affichée : %2</translation>
    </message>
    <message>
        <source>The piece list of %1 has more than %2 parts and operations; only that many are shown.</source>
        <translation>La nomenclature de %1 a plus de %2 articles et opérations ; seuls ceux-là sont affichés.</translation>
    </message>
    <message>
        <source>No node contains &quot;%1&quot;.</source>
        <translation>Aucun nœud ne contient « %1 ».</translation>
    </message>
    <message>
        <source>Cannot print.</source>
        <translation>Impossible d&apos;imprimer.</translation>
    </message>
    <message>
        <source>Load a piece list or choose a part first.</source>
        <translation>Chargez d&apos;abord une nomenclature ou choisissez un article.</translation>
    </message>
    <message>
        <source>No database is open.</source>
        <translation>Aucune base de données n&apos;est ouverte.</translation>
    </message>
    <message>
        <source>Wait until the load has ended.</source>
        <translation>Attendez la fin du chargement.</translation>
    </message>
    <message>
        <source>The text names no database server: give a postgresql:// address or a connection text starting with Provider=PostgreSQL;</source>
        <translation>Le texte ne nomme aucun serveur de base de données : donnez une adresse postgresql:// ou un texte de connexion commençant par Provider=PostgreSQL;</translation>
    </message>
    <message>
        <source>Cannot write %1: the pages cannot be laid out.</source>
        <translation>Impossible d&apos;écrire %1 : les pages ne peuvent pas être mises en page.</translation>
    </message>
    <message>
        <source>Loop: %1 is already used above this place in its own bill of materials.</source>
        <translation>Boucle : %1 est déjà utilisé au-dessus de cet emplacement dans sa propre nomenclature.</translation>
    </message>
    <message>
        <source>Loop: the chain of job steps of plan %1 comes back to %2 here.</source>
        <translation>Boucle : l&apos;enchaînement des opérations de la gamme %1 revient ici à %2.</translation>
    </message>
    <message>
        <source>Loading stopped here: the piece list of %1 has more than %2 parts and operations.</source>
        <translation>Chargement arrêté ici : la nomenclature de %1 a plus de %2 articles et opérations.</translation>
    </message>
    <message>
        <source>Loading stopped here: cancelled</source>
        <translation>Chargement arrêté ici : annulé</translation>
    </message>
    <message>
        <source>Part %1 is not in %2.</source>
        <translation>L&apos;article %1 n&apos;est pas dans %2.</translation>
    </message>
    <message>
        <source>Cannot write the report to standard output: %1.</source>
        <translation>Impossible d&apos;écrire le rapport sur la sortie standard : %1.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2.</source>
        <translation>Impossible d&apos;écrire %1 : %2.</translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Une erreur inconnue s&apos;est produite.</translation>
    </message>
    <message>
        <source>Main form could not be opened</source>
        <translation>La fenêtre principale n&apos;a pas pu être ouverte</translation>
    </message>
    <message>
        <source>The demo database is installed as %1; open it with
    %2
or name your own database file or server connection text the same way (%3 --help).</source>
        <translation>La base de démonstration est installée sous %1 ; ouvrez-la avec
    %2
ou donnez de même votre propre fichier de base de données ou texte de connexion (%3 --help).</translation>
    </message>
    <message>
        <source>The demo database is installed as %1; open it with
    %2
or name your own database file or server connection text with --database (%3 --help).</source>
        <translation>La base de démonstration est installée sous %1 ; ouvrez-la avec
    %2
ou donnez votre propre fichier de base de données ou texte de connexion avec --database (%3 --help).</translation>
    </message>
    <message>
        <source>The database file %1 has a file format version (%2) that cannot be read; only Jet 3, Jet 4 and Access 2007 to 2019 files can.</source>
        <translation>Le fichier de base de données %1 a une version de format (%2) illisible ; seuls les fichiers Jet 3, Jet 4 et Access 2007 à 2019 sont lisibles.</translation>
    </message>
    <message>
        <source>The database file %1 is truncated (its size, %2 bytes, is not a whole number of %3-byte pages, at least two).</source>
        <translation>Le fichier de base de données %1 est tronqué (sa taille, %2 octets, n&apos;est pas un nombre entier de pages de %3 octets, au moins deux).</translation>
    </message>
    <message>
        <source>The connection text names no provider.</source>
        <translation>Le texte de connexion ne nomme aucun fournisseur.</translation>
    </message>
    <message>
        <source>The connection text names no data source (Data Source=...).</source>
        <translation>Le texte de connexion ne nomme aucune source de données (Data Source=...).</translation>
    </message>
    <message>
        <source>The reader program %1 could not run (%2).</source>
        <translation>Le programme de lecture %1 n&apos;a pas pu s&apos;exécuter (%2).</translation>
    </message>
    <message>
        <source>The PostgreSQL address cannot be used: %1.</source>
        <translation>L&apos;adresse PostgreSQL est inutilisable : %1.</translation>
    </message>
    <message>
        <source>The database %1 cannot be opened: %2.</source>
        <translation>La base de données %1 ne peut pas être ouverte : %2.</translation>
    </message>
    <message>
        <source>Reading the %1 was cancelled.</source>
        <translation>La lecture de %1 a été annulée.</translation>
    </message>
    <message>
        <source>The connection to the %1 was lost: %2.</source>
        <translation>La connexion à %1 a été perdue : %2.</translation>
    </message>
    <message>
        <source>The %1 cannot be reached: %2.</source>
        <translation>%1 est inaccessible : %2.</translation>
    </message>
    <message>
        <source>The %1 could not be read (%2): %3.</source>
        <translation>%1 n&apos;a pas pu être lu (%2) : %3.</translation>
    </message>
    <message>
        <source>A product of a mix is given as PART=UNITS, UNITS a positive number of at most 1e15.</source>
        <translation>Un produit du besoin s&apos;écrit PART=UNITÉS, UNITÉS étant un nombre positif de 1e15 au plus.</translation>
    </message>
    <message>
        <source>Resource %1 is not in %2.</source>
        <translation>La ressource %1 n&apos;est pas dans %2.</translation>
    </message>
    <message>
        <source>Cannot write the graph to standard output: %1.</source>
        <translation>Impossible d&apos;écrire le graphe sur la sortie standard : %1.</translation>
    </message>
    <message>
        <source>The structure graph of %1 has more than %2 parts and operations (or %3 lines) within %4; lower the levels.</source>
        <translation>Le graphe de structure de %1 a plus de %2 articles et opérations (ou %3 lignes) sur %4 ; réduire les niveaux.</translation>
    </message>
    <message>
        <source>The structure graph cannot be laid out: %1.</source>
        <translation>Le graphe de structure ne peut être disposé : %1.</translation>
    </message>
    <message>
        <source>Cannot write %1: no graph is shown.</source>
        <translation>Impossible d&apos;écrire %1 : aucun graphe n&apos;est affiché.</translation>
    </message>
    <message>
        <source>Cannot write %1: the picture is too large for the memory.</source>
        <translation>Impossible d&apos;écrire %1 : l&apos;image est trop grande pour la mémoire.</translation>
    </message>
    <message>
        <source>Cannot write %1: the picture cannot be encoded as PNG.</source>
        <translation>Impossible d&apos;écrire %1 : l&apos;image ne peut être codée en PNG.</translation>
    </message>
    <message>
        <source>Cannot write %1: the page cannot be laid out.</source>
        <translation>Impossible d&apos;écrire %1 : la page ne peut pas être mise en page.</translation>
    </message>
    <message>
        <source>Cannot write %1: the report has no chart.</source>
        <translation>Impossible d&apos;écrire %1 : le rapport n&apos;a pas de graphique.</translation>
    </message>
    <message>
        <source>Cannot write %1: a chart is written as .svg, .png or .pdf.</source>
        <translation>Impossible d&apos;écrire %1 : un graphique s&apos;écrit en .svg, .png ou .pdf.</translation>
    </message>
    <message>
        <source>Cannot write %1: the chart cannot be drawn.</source>
        <translation>Impossible d&apos;écrire %1 : le graphique ne peut être dessiné.</translation>
    </message>
    <message>
        <source>Graphviz could not start</source>
        <translation>Graphviz n&apos;a pas pu démarrer</translation>
    </message>
    <message>
        <source>the graph text does not parse</source>
        <translation>le texte du graphe n&apos;est pas lisible</translation>
    </message>
    <message>
        <source>the dot layout failed</source>
        <translation>la disposition dot a échoué</translation>
    </message>
    <message>
        <source>Graphviz has no SVG renderer (its plugins are not installed or not configured)</source>
        <translation>Graphviz n&apos;a pas de rendu SVG (ses greffons ne sont pas installés ou pas configurés)</translation>
    </message>
    <message>
        <source>all its levels</source>
        <translation>tous ses niveaux</translation>
    </message>
    <message>
        <source>Choose a resource in the resource list of an operation first.</source>
        <translation>Choisir d&apos;abord une ressource dans la liste des ressources d&apos;une opération.</translation>
    </message>
    <message>
        <source>%1 levels</source>
        <translation>%1 niveaux</translation>
    </message>
</context>
<context>
    <name>NodeColumns</name>
    <message>
        <source>Quantity</source>
        <translation>Quantité</translation>
    </message>
    <message>
        <source>&amp;Quantity per Parent</source>
        <translation>&amp;Quantité par composé</translation>
    </message>
    <message>
        <source>Extended quantity</source>
        <translation>Quantité cumulée</translation>
    </message>
    <message>
        <source>&amp;Extended Quantity</source>
        <translation>Quantité &amp;cumulée</translation>
    </message>
    <message>
        <source>On hand</source>
        <translation>En stock</translation>
    </message>
    <message>
        <source>Quantity on &amp;Hand</source>
        <translation>Quantité en &amp;stock</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Nature</translation>
    </message>
    <message>
        <source>&amp;Unit Kind</source>
        <translation>&amp;Nature d&apos;article</translation>
    </message>
    <message>
        <source>operation</source>
        <translation>opération</translation>
    </message>
    <message>
        <source>manufactured</source>
        <translation>fabriqué</translation>
    </message>
    <message>
        <source>purchased</source>
        <translation>acheté</translation>
    </message>
</context>
<context>
    <name>PieceListContextMenu</name>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Expand All Below</source>
        <translation>Développer tout en dessous</translation>
    </message>
    <message>
        <source>Collapse All Below</source>
        <translation>Réduire tout en dessous</translation>
    </message>
</context>
<context>
    <name>PieceListModel</name>
    <message>
        <source>manufactured part</source>
        <translation>article fabriqué</translation>
    </message>
    <message>
        <source>purchased part</source>
        <translation>article acheté</translation>
    </message>
    <message>
        <source>operation</source>
        <translation>opération</translation>
    </message>
    <message>
        <source>On the critical path</source>
        <translation>Sur le chemin critique</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Article</translation>
    </message>
</context>
<context>
    <name>QComboBox</name>
    <message>
        <source>Open the combo box selection popup</source>
        <translation>Ouvrir la liste de choix</translation>
    </message>
</context>
<context>
    <name>ReportFilter</name>
    <message>
        <source>text &quot;%1&quot;</source>
        <translation>texte « %1 »</translation>
    </message>
    <message>
        <source>kind %1</source>
        <translation>nature %1</translation>
    </message>
    <message>
        <source>shortage only</source>
        <translation>manquants seulement</translation>
    </message>
</context>
<context>
    <name>ReportPrinter</name>
    <message>
        <source>Units: </source>
        <translation>Unités : </translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Page %1 sur %2</translation>
    </message>
</context>
<context>
    <name>ReportWindow</name>
    <message>
        <source>Units:</source>
        <translation>Unités :</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unités</translation>
    </message>
    <message>
        <source>Numbers without unit in:</source>
        <translation>Nombres sans unité en :</translation>
    </message>
    <message>
        <source>Numbers without unit in</source>
        <translation>Nombres sans unité en</translation>
    </message>
    <message>
        <source>Operations</source>
        <translation>Opérations</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimer...</translation>
    </message>
    <message>
        <source>PDF...</source>
        <translation>PDF...</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Remarques</translation>
    </message>
    <message>
        <source>A load is running; refresh when it has ended.</source>
        <translation>Un chargement est en cours ; actualisez quand il sera terminé.</translation>
    </message>
    <message>
        <source>Units: enter a positive number.</source>
        <translation>Unités : saisissez un nombre positif.</translation>
    </message>
    <message>
        <source>Computing... %1 lines read</source>
        <translation>Calcul... %1 lignes lues</translation>
    </message>
    <message>
        <source>Computing...</source>
        <translation>Calcul...</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 lignes</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Annulé.</translation>
    </message>
    <message>
        <source>Failed.</source>
        <translation>Échec.</translation>
    </message>
    <message>
        <source>Levels:</source>
        <translation>Niveaux :</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Niveaux</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>XLSX, a Sheet per Assembly...</source>
        <translation>XLSX, une feuille par sous-ensemble...</translation>
    </message>
    <message>
        <source>Excel workbooks (*.xlsx)</source>
        <translation>Classeurs Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>Export Chart</source>
        <translation>Exporter le graphique</translation>
    </message>
    <message>
        <source>Share per product</source>
        <translation>Part par produit</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filtre :</translation>
    </message>
    <message>
        <source>ID or description</source>
        <translation>Référence ou désignation</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtre</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Nature</translation>
    </message>
    <message>
        <source>All kinds</source>
        <translation>Toutes natures</translation>
    </message>
    <message>
        <source>Shortage only</source>
        <translation>Manquants seulement</translation>
    </message>
    <message>
        <source>%1 of %2 rows (filtered)</source>
        <translation>%1 lignes sur %2 (filtrées)</translation>
    </message>
    <message>
        <source> (filtered: %1)</source>
        <translation> (filtré : %1)</translation>
    </message>
    <message>
        <source>%1 files (*.%2)</source>
        <translation>Fichiers %1 (*.%2)</translation>
    </message>
    <message>
        <source>Summarized</source>
        <translation>Récapitulé</translation>
    </message>
    <message>
        <source>Changes only</source>
        <translation>Modifications seulement</translation>
    </message>
    <message>
        <source>Only the rows of a comparison by line are in the tree.</source>
        <translation>Seules les lignes d&apos;une comparaison par ligne de nomenclature sont dans l&apos;arbre.</translation>
    </message>
    <message>
        <source>This row&apos;s node is not in the tree of the main window.</source>
        <translation>Le nœud de cette ligne n&apos;est pas dans l&apos;arbre de la fenêtre principale.</translation>
    </message>
    <message>
        <source>Selected in the main window.</source>
        <translation>Sélectionné dans la fenêtre principale.</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>The explosion stopped at %1 parts and operations; the rows after that are missing.</source>
        <translation>La nomenclature s&apos;arrête à %1 articles et opérations ; les lignes suivantes manquent.</translation>
    </message>
    <message>
        <source>The count stopped at %1 places; the totals are incomplete.</source>
        <translation>Le comptage s&apos;arrête à %1 emplacements ; les totaux sont incomplets.</translation>
    </message>
    <message>
        <source>No bill-of-materials line uses %1.</source>
        <translation>Aucune ligne de nomenclature n&apos;utilise %1.</translation>
    </message>
    <message>
        <source>The tree stopped at %1 rows; the rows after that are missing and the top totals are incomplete.</source>
        <translation>L&apos;arbre s&apos;arrête à %1 lignes ; les lignes suivantes manquent et les totaux des articles de tête sont incomplets.</translation>
    </message>
    <message>
        <source>loop: %1 is already below this place</source>
        <translation>boucle : %1 est déjà sous cet emplacement</translation>
    </message>
    <message>
        <source>Setup time (%1)</source>
        <translation>Temps de réglage (%1)</translation>
    </message>
    <message>
        <source>Run time (%1)</source>
        <translation>Temps d&apos;exécution (%1)</translation>
    </message>
    <message>
        <source>Times are in %1; a number without a unit is taken as %2 (%3 such time texts).</source>
        <translation>Temps en %1 ; un nombre sans unité est compté en %2 (%3 temps de ce genre).</translation>
    </message>
    <message>
        <source>Operation %1 of plan %2: %3 &quot;%4&quot; is not a time; left out of the sums.</source>
        <translation>Opération %1 de la gamme %2 : %3 « %4 » n&apos;est pas un temps ; laissé hors des sommes.</translation>
    </message>
    <message>
        <source>The operation %1 of plan %2 has no setup table for its job step type; its setup time is not counted.</source>
        <translation>L&apos;opération %1 de la gamme %2 n&apos;a pas de table de réglage pour son type d&apos;opération ; son temps de réglage n&apos;est pas compté.</translation>
    </message>
    <message>
        <source>%1 operations have no setup table for their job step type (the first: operation %2 of plan %3); their setup time is not counted.</source>
        <translation>%1 opérations n&apos;ont pas de table de réglage pour leur type d&apos;opération (la première : opération %2 de la gamme %3) ; leur temps de réglage n&apos;est pas compté.</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Nature</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>Référence</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Désignation</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Quantité</translation>
    </message>
    <message>
        <source>Extended quantity</source>
        <translation>Quantité cumulée</translation>
    </message>
    <message>
        <source>On hand</source>
        <translation>En stock</translation>
    </message>
    <message>
        <source>Setup time</source>
        <translation>Temps de réglage</translation>
    </message>
    <message>
        <source>Cycle time</source>
        <translation>Temps unitaire</translation>
    </message>
    <message>
        <source>Resources</source>
        <translation>Ressources</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Remarque</translation>
    </message>
    <message>
        <source>manufactured</source>
        <translation>fabriqué</translation>
    </message>
    <message>
        <source>purchased</source>
        <translation>acheté</translation>
    </message>
    <message>
        <source>operation</source>
        <translation>opération</translation>
    </message>
    <message>
        <source>no setup table</source>
        <translation>pas de table de réglage</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Fichiers texte (*.txt)</translation>
    </message>
    <message>
        <source>text (default)</source>
        <translation>text (par défaut)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>Fichiers JSON (*.json)</translation>
    </message>
    <message>
        <source>Excel workbooks (*.xlsx)</source>
        <translation>Classeurs Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>xlsx (needs --output)</source>
        <translation>xlsx (demande --output)</translation>
    </message>
    <message>
        <source>Null quantity</source>
        <translation>quantité Null</translation>
    </message>
    <message>
        <source>&amp;Explosion</source>
        <translation>&amp;Nomenclature éclatée</translation>
    </message>
    <message>
        <source>Explosion of %1</source>
        <translation>Nomenclature éclatée de %1</translation>
    </message>
    <message>
        <source>the indented explosion, with operations if asked</source>
        <translation>la nomenclature éclatée, avec opérations si demandé</translation>
    </message>
    <message>
        <source>&amp;Summarized Materials</source>
        <translation>Nomenclature &amp;récapitulative</translation>
    </message>
    <message>
        <source>Summarize from Here</source>
        <translation>Récapituler à partir d&apos;ici</translation>
    </message>
    <message>
        <source>Summarized materials of %1</source>
        <translation>Nomenclature récapitulative de %1</translation>
    </message>
    <message>
        <source>&amp;Where Used</source>
        <translation>&amp;Cas d&apos;emploi</translation>
    </message>
    <message>
        <source>Where Used</source>
        <translation>Cas d&apos;emploi</translation>
    </message>
    <message>
        <source>Where %1 is used</source>
        <translation>Cas d&apos;emploi de %1</translation>
    </message>
    <message>
        <source>where the part is used, up to the top parts</source>
        <translation>où l&apos;article sert, jusqu&apos;aux articles de tête</translation>
    </message>
    <message>
        <source>&amp;Routing Totals</source>
        <translation>&amp;Totaux de gamme</translation>
    </message>
    <message>
        <source>Routing totals of %1</source>
        <translation>Totaux de gamme de %1</translation>
    </message>
    <message>
        <source>routing totals per resource; numbers without a
unit are taken in the bare unit (default min)</source>
        <translation>totaux de gamme par ressource ; un nombre sans
unité est pris dans --bare-unit (min par défaut)</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>Ressource</translation>
    </message>
    <message>
        <source>Operations</source>
        <translation>Opérations</translation>
    </message>
    <message>
        <source>Not parsed</source>
        <translation>Non lus</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(aucune)</translation>
    </message>
    <message>
        <source>setup time</source>
        <translation>temps de réglage</translation>
    </message>
    <message>
        <source>cycle time</source>
        <translation>temps unitaire</translation>
    </message>
    <message>
        <source>run time includes Null or non-number quantities, counted as 0</source>
        <translation>le temps d&apos;exécution comprend des quantités Null ou non numériques, comptées 0</translation>
    </message>
    <message>
        <source>The structure holds a loop: the plans below a part that stands above itself were not counted at that place.</source>
        <translation>La structure contient une boucle : les gammes sous un article placé au-dessus de lui-même n&apos;ont pas été comptées à cet emplacement.</translation>
    </message>
    <message>
        <source>The count stopped at the load limit; the totals are incomplete.</source>
        <translation>Le comptage s&apos;arrête à la limite de chargement ; les totaux sont incomplets.</translation>
    </message>
    <message>
        <source>includes Null or non-number quantities, counted as 0</source>
        <translation>comprend des quantités Null ou non numériques, comptées 0</translation>
    </message>
    <message>
        <source>loop: closes a loop at some place, not followed there</source>
        <translation>boucle : ferme une boucle à un emplacement, non suivie là</translation>
    </message>
    <message>
        <source>load limit: the walk stopped below this part</source>
        <translation>limite de chargement : parcours arrêté sous cet article</translation>
    </message>
    <message>
        <source>Total quantity</source>
        <translation>Quantité totale</translation>
    </message>
    <message>
        <source>Shortage</source>
        <translation>Manquant</translation>
    </message>
    <message>
        <source>material</source>
        <translation>matière</translation>
    </message>
    <message>
        <source>The structure holds a loop: totals were counted place by place, and the lines below a part that stands above itself were not followed.</source>
        <translation>La structure contient une boucle : les totaux ont été comptés emplacement par emplacement, et les lignes sous un article placé au-dessus de lui-même n&apos;ont pas été suivies.</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>secondes</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>heures</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Tête</translation>
    </message>
    <message>
        <source>Top total</source>
        <translation>Total en tête</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>oui</translation>
    </message>
    <message>
        <source>load limit: stopped here</source>
        <translation>limite de chargement : arrêté ici</translation>
    </message>
    <message>
        <source>Share of %1</source>
        <translation>Part de %1</translation>
    </message>
    <message>
        <source>Totals over the mix %1 (each product with its units).</source>
        <translation>Totaux sur le besoin %1 (chaque produit avec ses unités).</translation>
    </message>
    <message>
        <source>cut: level %1 is the last level listed</source>
        <translation>coupé : le niveau %1 est le dernier niveau listé</translation>
    </message>
    <message>
        <source>Listed to level %1; the rows noted &quot;cut&quot; have lines beyond it that are not listed or counted.</source>
        <translation>Listé jusqu&apos;au niveau %1 ; les lignes marquées « coupé » ont au-delà des lignes qui ne sont ni listées ni comptées.</translation>
    </message>
    <message>
        <source>Shortage for %1 units</source>
        <translation>Manquant pour %1 unités</translation>
    </message>
    <message>
        <source>The stock allows %1 units of %2; limited by %3.</source>
        <translation>Le stock permet %1 unités de %2 ; limité par %3.</translation>
    </message>
    <message>
        <source>No material of %1 has a counted need: the stock sets no limit.</source>
        <translation>Aucune matière de %1 n&apos;a de besoin compté : le stock ne fixe pas de limite.</translation>
    </message>
    <message>
        <source>Quantities that are Null or not a number were counted as 0, never as a limit: %1.</source>
        <translation>Les quantités Null ou non numériques ont été comptées 0, jamais comme limite : %1.</translation>
    </message>
    <message>
        <source>The count stopped at %1 places; the needs are incomplete, and so is the limit.</source>
        <translation>Le comptage s&apos;arrête à %1 emplacements ; les besoins sont incomplets, et la limite aussi.</translation>
    </message>
    <message>
        <source>setup time &quot;%1&quot; is no time: 0</source>
        <translation>temps de réglage « %1 » : pas un temps, 0</translation>
    </message>
    <message>
        <source>cycle time &quot;%1&quot; is no time: 0</source>
        <translation>temps unitaire « %1 » : pas un temps, 0</translation>
    </message>
    <message>
        <source>One row per job step naming %1 and per top product whose structure reaches the step&apos;s plan.</source>
        <translation>Une ligne par opération nommant %1 et par produit de tête dont la structure atteint la gamme de l&apos;opération.</translation>
    </message>
    <message>
        <source>Setup time: once per place of the plan&apos;s part in %1 units of the top product.</source>
        <translation>Temps de réglage : une fois par emplacement de l&apos;article de la gamme dans %1 unités du produit de tête.</translation>
    </message>
    <message>
        <source>%1 job steps naming the resource belong to no plan; left out.</source>
        <translation>%1 opérations nommant la ressource n&apos;appartiennent à aucune gamme ; laissées de côté.</translation>
    </message>
    <message>
        <source>Own time (%1)</source>
        <translation>Temps propre (%1)</translation>
    </message>
    <message>
        <source>Lead time (%1)</source>
        <translation>Délai d&apos;obtention (%1)</translation>
    </message>
    <message>
        <source>Operation %1 of plan %2: no setup table for its type; setup counted as 0.</source>
        <translation>Opération %1 de la gamme %2 : pas de table de réglage pour son type ; réglage compté 0.</translation>
    </message>
    <message>
        <source>Operation %1 of plan %2: setup time &quot;%3&quot; is not a time; counted as 0.</source>
        <translation>Opération %1 de la gamme %2 : le temps de réglage « %3 » n&apos;est pas un temps ; compté 0.</translation>
    </message>
    <message>
        <source>Operation %1 of plan %2: cycle time &quot;%3&quot; is not a time; counted as 0.</source>
        <translation>Opération %1 de la gamme %2 : le temps unitaire « %3 » n&apos;est pas un temps ; compté 0.</translation>
    </message>
    <message>
        <source>The rows: the chain that decides the lead time, from a part without components up to %1 (of equal lead times the first line&apos;s).</source>
        <translation>Les lignes : la chaîne qui décide du délai d&apos;obtention, d&apos;un article sans composants jusqu&apos;à %1 (à délais égaux, celle de la première ligne).</translation>
    </message>
    <message>
        <source>The walk stopped at %1 places; the lead time is incomplete.</source>
        <translation>Le parcours s&apos;arrête à %1 emplacements ; le délai d&apos;obtention est incomplet.</translation>
    </message>
    <message>
        <source>Lines of %1</source>
        <translation>Lignes de %1</translation>
    </message>
    <message>
        <source>Parts drawn with a dashed outline have lines below the %1 levels shown.</source>
        <translation>Les articles au contour en tirets ont des lignes sous les %1 niveaux affichés.</translation>
    </message>
    <message>
        <source>Setup and run time per resource of %1, %2 unit</source>
        <translation>Temps de réglage et d&apos;exécution par ressource de %1, %2 unité</translation>
    </message>
    <message>
        <source>Setup and run time per resource of %1, %2 units</source>
        <translation>Temps de réglage et d&apos;exécution par ressource de %1, %2 unités</translation>
    </message>
    <message>
        <source>Shortage per material of %1, %2 unit (the %3 largest)</source>
        <translation>Manquant par matière de %1, %2 unité (les %3 plus grands)</translation>
    </message>
    <message>
        <source>Shortage per material of %1, %2 units (the %3 largest)</source>
        <translation>Manquant par matière de %1, %2 unités (les %3 plus grands)</translation>
    </message>
    <message>
        <source>Time (%1)</source>
        <translation>Temps (%1)</translation>
    </message>
    <message>
        <source>Need per unit</source>
        <translation>Besoin par unité</translation>
    </message>
    <message>
        <source>Units it allows</source>
        <translation>Unités permises</translation>
    </message>
    <message>
        <source>limits</source>
        <translation>limite</translation>
    </message>
    <message>
        <source>no counted need: sets no limit</source>
        <translation>aucun besoin compté : ne fixe pas de limite</translation>
    </message>
    <message>
        <source>below a Null or non-number quantity at some place, counted as 0 there</source>
        <translation>sous une quantité Null ou non numérique à un emplacement, comptée 0 là</translation>
    </message>
    <message>
        <source>The structure holds a loop: needs were counted place by place, and the lines below a part that stands above itself were not followed.</source>
        <translation>La structure contient une boucle : les besoins ont été comptés emplacement par emplacement, et les lignes sous un article placé au-dessus de lui-même n&apos;ont pas été suivies.</translation>
    </message>
    <message>
        <source>Model: each sub-assembly is made before its parent, the components of a part side by side.</source>
        <translation>Modèle : chaque sous-ensemble est fait avant son composé, les composants d&apos;un article en parallèle.</translation>
    </message>
    <message>
        <source>A part&apos;s own time: its operations&apos; setup times plus cycle time times the units needed there.</source>
        <translation>Temps propre d&apos;un article : les temps de réglage de ses opérations plus le temps unitaire fois les unités nécessaires à cet endroit.</translation>
    </message>
    <message>
        <source>Its lead time: the own time after the longest lead time of its components.</source>
        <translation>Son délai d&apos;obtention : le temps propre après le plus long délai de ses composants.</translation>
    </message>
    <message>
        <source>The structure holds a loop: a line leading back to a part on its path was not followed.</source>
        <translation>La structure contient une boucle : une ligne ramenant à un article de son chemin n&apos;a pas été suivie.</translation>
    </message>
    <message>
        <source>error</source>
        <translation>erreur</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>avertissement</translation>
    </message>
    <message>
        <source>note</source>
        <translation>remarque</translation>
    </message>
    <message>
        <source>missing table</source>
        <translation>table manquante</translation>
    </message>
    <message>
        <source>key with blanks</source>
        <translation>clé avec blancs</translation>
    </message>
    <message>
        <source>keys differing in case</source>
        <translation>clés différant par la casse</translation>
    </message>
    <message>
        <source>part without ID</source>
        <translation>article sans référence</translation>
    </message>
    <message>
        <source>plan ID not the part&apos;s ID</source>
        <translation>référence de gamme différente de celle de l&apos;article</translation>
    </message>
    <message>
        <source>no plan row</source>
        <translation>pas de ligne de gamme</translation>
    </message>
    <message>
        <source>line without material</source>
        <translation>ligne sans matière</translation>
    </message>
    <message>
        <source>unknown material</source>
        <translation>matière inconnue</translation>
    </message>
    <message>
        <source>duplicate line</source>
        <translation>ligne en double</translation>
    </message>
    <message>
        <source>quantity</source>
        <translation>quantité</translation>
    </message>
    <message>
        <source>BOM loop</source>
        <translation>boucle de nomenclature</translation>
    </message>
    <message>
        <source>no first step</source>
        <translation>pas de première opération</translation>
    </message>
    <message>
        <source>first step missing</source>
        <translation>première opération manquante</translation>
    </message>
    <message>
        <source>step chain loop</source>
        <translation>boucle dans l&apos;enchaînement des opérations</translation>
    </message>
    <message>
        <source>step chain break</source>
        <translation>rupture de l&apos;enchaînement des opérations</translation>
    </message>
    <message>
        <source>step without plan</source>
        <translation>opération sans gamme</translation>
    </message>
    <message>
        <source>step not reached</source>
        <translation>opération non atteinte</translation>
    </message>
    <message>
        <source>time not parsed</source>
        <translation>temps illisible</translation>
    </message>
    <message>
        <source>resource used once</source>
        <translation>ressource utilisée une fois</translation>
    </message>
    <message>
        <source>material not used</source>
        <translation>matière non utilisée</translation>
    </message>
    <message>
        <source>part not reached</source>
        <translation>article non atteint</translation>
    </message>
    <message>
        <source>Severity</source>
        <translation>Gravité</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Lignes</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>Signification</translation>
    </message>
    <message>
        <source>No findings: the database checks clean.</source>
        <translation>Aucun constat : la base est saine.</translation>
    </message>
    <message>
        <source>summarized materials with shortage; several
PART=UNITS (or --demand FILE) for a mix</source>
        <translation>nomenclature récapitulative avec manquants ;
plusieurs PART=UNITÉS (ou --demand FICHIER)
pour un besoin</translation>
    </message>
    <message>
        <source>&amp;Buildable</source>
        <translation>Quantité réalisa&amp;ble</translation>
    </message>
    <message>
        <source>Buildable units of %1</source>
        <translation>Unités réalisables de %1</translation>
    </message>
    <message>
        <source>how many units the stock allows, the limiting
material first; shortage for --units N</source>
        <translation>combien d&apos;unités le stock permet, la matière
limitante d&apos;abord ; manquant pour --units N</translation>
    </message>
    <message>
        <source>&amp;Check Database</source>
        <translation>&amp;Vérifier la base</translation>
    </message>
    <message>
        <source>Check of the database</source>
        <translation>Vérification de la base</translation>
    </message>
    <message>
        <source>checks every table; one row per finding,
exit status 6 when there are findings</source>
        <translation>vérifie chaque table ; une ligne par constat,
code de sortie 6 s&apos;il y a des constats</translation>
    </message>
    <message>
        <source>Resource &amp;Use</source>
        <translation>&amp;Utilisation d&apos;une ressource</translation>
    </message>
    <message>
        <source>Where resource %1 is used</source>
        <translation>Utilisation de la ressource %1</translation>
    </message>
    <message>
        <source>the job steps naming the resource, their
plans, top products and minutes</source>
        <translation>les opérations nommant la ressource, leurs
gammes, produits de tête et minutes</translation>
    </message>
    <message>
        <source>Critical path of %1</source>
        <translation>Chemin critique de %1</translation>
    </message>
    <message>
        <source>the chain of operations that decides the
lead time, with each step&apos;s minutes</source>
        <translation>la chaîne d&apos;opérations qui décide du délai
d&apos;obtention, avec les minutes de chaque étape</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Temps</translation>
    </message>
    <message>
        <source>Run time</source>
        <translation>Temps d&apos;exécution</translation>
    </message>
    <message>
        <source>No operation has a resource.</source>
        <translation>Aucune opération n&apos;a de ressource.</translation>
    </message>
    <message>
        <source>No material is short.</source>
        <translation>Aucune matière ne manque.</translation>
    </message>
    <message>
        <source>Plan</source>
        <translation>Gamme</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Opération</translation>
    </message>
    <message>
        <source>Top product</source>
        <translation>Produit de tête</translation>
    </message>
    <message>
        <source>no setup table: setup 0</source>
        <translation>pas de table de réglage : réglage 0</translation>
    </message>
    <message>
        <source>Run time: the cycle time times the extended quantity.</source>
        <translation>Temps d&apos;exécution : le temps unitaire fois la quantité cumulée.</translation>
    </message>
    <message>
        <source>The structure holds a loop: the places below a part that stands above itself were not counted.</source>
        <translation>La structure contient une boucle : les emplacements sous un article placé au-dessus de lui-même n&apos;ont pas été comptés.</translation>
    </message>
    <message>
        <source>Lines drawn dashed in red lead back up to a part or job step above them: they close a loop.</source>
        <translation>Les traits rouges en tirets ramènent à un article ou une opération au-dessus : ils ferment une boucle.</translation>
    </message>
    <message>
        <source>Lines whose quantity is Null or not a number are labelled &quot;?&quot;.</source>
        <translation>Les lignes dont la quantité est Null ou non numérique sont marquées « ? ».</translation>
    </message>
    <message>
        <source>HTML pages (*.html)</source>
        <translation>Pages HTML (*.html)</translation>
    </message>
    <message>
        <source>html (one page to browse offline)</source>
        <translation>html (une page à consulter hors ligne)</translation>
    </message>
    <message>
        <source>%1, counted as 0</source>
        <translation>%1, comptée 0</translation>
    </message>
    <message>
        <source>quantity &quot;%1&quot; is not a number</source>
        <translation>quantité « %1 » non numérique</translation>
    </message>
    <message>
        <source>Comparison of %1 in %2 with %3 in %4</source>
        <translation>Comparaison de %1 dans %2 avec %3 dans %4</translation>
    </message>
    <message>
        <source>Before: %1 in %2; after: %3 in %4.</source>
        <translation>Avant : %1 dans %2 ; après : %3 dans %4.</translation>
    </message>
    <message>
        <source>Summarized totals for %1 units.</source>
        <translation>Totaux récapitulés pour %1 unités.</translation>
    </message>
    <message>
        <source>%1: the structure holds a loop; the lines below a part that stands above itself were not followed.</source>
        <translation>%1 : la structure contient une boucle ; les lignes sous un article placé au-dessus de lui-même n&apos;ont pas été suivies.</translation>
    </message>
    <message>
        <source>%1: the count stopped at %2 places; the totals are incomplete.</source>
        <translation>%1 : le comptage s&apos;arrête à %2 emplacements ; les totaux sont incomplets.</translation>
    </message>
    <message>
        <source>%1: the walk stopped at %2 parts and operations; the nodes after that are missing.</source>
        <translation>%1 : le parcours s&apos;arrête à %2 articles et opérations ; les nœuds suivants manquent.</translation>
    </message>
    <message>
        <source>added</source>
        <translation>ajouté</translation>
    </message>
    <message>
        <source>removed</source>
        <translation>supprimé</translation>
    </message>
    <message>
        <source>changed</source>
        <translation>modifié</translation>
    </message>
    <message>
        <source>loop</source>
        <translation>boucle</translation>
    </message>
    <message>
        <source>load limit</source>
        <translation>limite de chargement</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Modification</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Après</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Écart</translation>
    </message>
    <message>
        <source>Shortage before</source>
        <translation>Manquant avant</translation>
    </message>
    <message>
        <source>Shortage after</source>
        <translation>Manquant après</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Attribut</translation>
    </message>
    <message>
        <source>Nodes</source>
        <translation>Nœuds</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Chemin</translation>
    </message>
    <message>
        <source>Critical &amp;Path</source>
        <translation>Chemin criti&amp;que</translation>
    </message>
    <message>
        <source>C&amp;ompare...</source>
        <translation>C&amp;omparer...</translation>
    </message>
    <message>
        <source>Compare With...</source>
        <translation>Comparer avec...</translation>
    </message>
    <message>
        <source>Comparison of %1</source>
        <translation>Comparaison de %1</translation>
    </message>
    <message>
        <source>[--operations] [--summarized] [--all] [--exit-code]
what changed from PART here to PART (or B) in
database Y: lines added, removed and changed;
--summarized: the summarized totals</source>
        <translation>[--operations] [--summarized] [--all] [--exit-code]
ce qui a changé de PART ici à PART (ou B) dans
la base Y : lignes ajoutées, supprimées et
modifiées ; --summarized : les totaux récapitulés</translation>
    </message>
</context>
<context>
    <name>ReportsMenu</name>
    <message>
        <source>&amp;Reports</source>
        <translation>&amp;Rapports</translation>
    </message>
</context>
<context>
    <name>StructureGraphWindow</name>
    <message>
        <source>Structure graph of %1</source>
        <translation>Graphe de structure de %1</translation>
    </message>
    <message>
        <source>&amp;Levels:</source>
        <translation>&amp;Niveaux :</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Niveaux</translation>
    </message>
    <message>
        <source>&amp;Operations</source>
        <translation>&amp;Opérations</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Ajuster</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>SVG files (*.svg)</source>
        <translation>Fichiers SVG (*.svg)</translation>
    </message>
    <message>
        <source>PNG files (*.png)</source>
        <translation>Fichiers PNG (*.png)</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
    <message>
        <source>A load is running; change the levels when it has ended.</source>
        <translation>Un chargement est en cours ; changer les niveaux quand il sera fini.</translation>
    </message>
    <message>
        <source>Drawing...</source>
        <translation>Dessin...</translation>
    </message>
    <message>
        <source>%1 parts and operations, %2 lines</source>
        <translation>%1 articles et opérations, %2 lignes</translation>
    </message>
    <message>
        <source>No graph.</source>
        <translation>Pas de graphe.</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Load piece list with operations</source>
        <translation>Charger la nomenclature avec les opérations</translation>
    </message>
    <message>
        <source>Load piece list</source>
        <translation>Charger la nomenclature</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(vide)</translation>
    </message>
    <message>
        <source>Piece list</source>
        <translation>Nomenclature</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Article</translation>
    </message>
    <message>
        <source>Resources</source>
        <translation>Ressources</translation>
    </message>
    <message>
        <source>Show C&amp;ritical Path</source>
        <translation>Afficher le chemin c&amp;ritique</translation>
    </message>
    <message>
        <source>Show Critical Path</source>
        <translation>Afficher le chemin critique</translation>
    </message>
    <message>
        <source>Export Piece List</source>
        <translation>Exporter la nomenclature</translation>
    </message>
    <message>
        <source>HTML pages (*.html)</source>
        <translation>Pages HTML (*.html)</translation>
    </message>
</context>
</TS>
