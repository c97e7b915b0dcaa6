-- Demo product database of Talbach Fördertechnik, an invented maker of pumps, valves and
-- conveyors. The build turns this script into qedo.mdb beside the viewer (see CMakeLists.txt).
--
-- Products (parts listed by the viewer's part chooser):
--   PMP-100  centrifugal pump       5 levels (via the drive unit and its coupling)
--   VLV-200  ball valve (French)    4 levels
--   CNV-300  belt conveyor          5 levels
--   SRV-050  seal service kit       3 levels, bill of materials but no process plan
-- Shared sub-assemblies: ASM-MOT-075 (pump, conveyor), ASM-FLG-050 and ASM-SEAL-050 (pump,
-- valve, kit), CNV-321 (both drums of the conveyor).
-- Every manufactured part's PROCPLANID is its own PARTID.

CREATE TABLE PART000 (
    PARTID     TEXT(20),
    DESCR      TEXT(60),
    PROCPLANID TEXT(20)
);

INSERT INTO PART000 (PARTID, DESCR, PROCPLANID) VALUES
    ('PMP-100',     'Kreiselpumpe KP 100',                 'PMP-100'),
    ('PMP-110',     'Pumpengehäuse, bearbeitet',           'PMP-110'),
    ('PMP-120',     'Laufrad Ø 160 mm',                    'PMP-120'),
    ('ASM-MOT-075', 'Antriebseinheit 0,75 kW',             'ASM-MOT-075'),
    ('ASM-CPL-020', 'Kupplung, vormontiert',               'ASM-CPL-020'),
    ('CPL-HUB-020', 'Kupplungsnabe Ø 20 H7',               'CPL-HUB-020'),
    ('ASM-SEAL-050', 'Garniture mécanique d''étanchéité',  'ASM-SEAL-050'),
    ('ASM-FLG-050', 'Jeu de brides DN50',                  'ASM-FLG-050'),
    ('FLG-050',     'Bride DN50 usinée',                   'FLG-050'),
    ('VLV-200',     'Vanne à boisseau sphérique DN50',     'VLV-200'),
    ('VLV-210',     'Corps de vanne, usiné',               'VLV-210'),
    ('VLV-220',     'Sphère Ø 50, polie',                  'VLV-220'),
    ('CNV-300',     'Förderband FB 300',                   'CNV-300'),
    ('CNV-310',     'Tragrahmen, geschweißt',              'CNV-310'),
    ('CNV-311',     'Längsträger 3000 mm',                 'CNV-311'),
    ('CNV-312',     'Querstrebe 400 mm',                   'CNV-312'),
    ('CNV-320',     'Antriebstrommel Ø 100',               'CNV-320'),
    ('CNV-321',     'Trommelwelle Ø 25',                   'CNV-321'),
    ('CNV-330',     'Umlenktrommel Ø 100',                 'CNV-330'),
    ('SRV-050',     'Servicesatz Dichtungen DN50',         'SRV-050'),
    -- A purchased label kept in the parts table without a description and without a plan:
    -- its description comes from MATL001.
    ('MAT-LABEL-01', '',                                   NULL);

CREATE TABLE MATL001 (
    MATERIALID TEXT(20),
    DESCR      TEXT(60),
    QUONHAND   DOUBLE
);

INSERT INTO MATL001 (MATERIALID, DESCR, QUONHAND) VALUES
    ('MAT-MOTOR-075',    'Drehstrommotor 0,75 kW IE3',        12),
    ('MAT-ELAST-020',    'Elastomerkranz 92 Shore A',         140),
    ('MAT-BAR-C45-40',   'Rundstahl C45 Ø 40 mm (m)',         37.5),
    ('MAT-SCREW-M8',     'Zylinderschraube ISO 4762 M8×25',   2400),
    ('MAT-SCREW-M16',    'Vis à tête hexagonale M16×60',      800),
    ('MAT-ORING-050',    'Joint torique 50×3 FKM',            310),
    ('MAT-SLRING-050',   'Gleitringpaar SiC/SiC',             25),
    ('MAT-GASKET-050',   'Joint plat DN50',                   420),
    ('MAT-BLANK-050',    'Ébauche de bride forgée DN50',      60),
    ('MAT-HANDLE-050',   'Levier de manœuvre',                45),
    ('MAT-CAST-VLV210',  'Pièce brute fonte GJS-400',         18),
    ('MAT-BAR-4404-60',  'Rundstahl 1.4404 Ø 60 mm (m)',      8.25),
    ('MAT-CAST-PMP110',  'Rohguss Pumpengehäuse EN-GJL-250',  22),
    ('MAT-CAST-PMP120',  'Rohguss Laufrad CuSn10',            30),
    ('MAT-PROF-40X40',   'Stahlprofil 40×40×3 (m)',           96),
    ('MAT-TUBE-100',     'Präzisionsrohr Ø 101,6×4 (m)',      14.4),
    ('MAT-BEAR-6204',    'Rillenkugellager 6204-2RS',         200),
    ('MAT-BELT-300',     'Fördergurt 300 mm EP 250/2 (m)',    0),
    ('MAT-LABEL-01',     'Typenschild Aluminium, graviert',   NULL);

CREATE TABLE BOM000 (
    PROCPLANID TEXT(20),
    MATERIALID TEXT(20),
    QUANTITY   DOUBLE
);

INSERT INTO BOM000 (PROCPLANID, MATERIALID, QUANTITY) VALUES
    -- centrifugal pump
    ('PMP-100',      'PMP-110',         1),
    ('PMP-100',      'PMP-120',         1),
    ('PMP-100',      'ASM-MOT-075',     1),
    ('PMP-100',      'ASM-SEAL-050',    1),
    ('PMP-100',      'ASM-FLG-050',     1),
    ('PMP-100',      'MAT-SCREW-M8',    6),
    ('PMP-100',      'MAT-LABEL-01',    1),
    ('PMP-110',      'MAT-CAST-PMP110', 1),
    ('PMP-120',      'MAT-CAST-PMP120', 1),
    -- drive unit, shared by pump and conveyor
    ('ASM-MOT-075',  'MAT-MOTOR-075',   1),
    ('ASM-MOT-075',  'ASM-CPL-020',     1),
    ('ASM-MOT-075',  'MAT-SCREW-M8',    4),
    ('ASM-CPL-020',  'CPL-HUB-020',     2),
    ('ASM-CPL-020',  'MAT-ELAST-020',   1),
    ('CPL-HUB-020',  'MAT-BAR-C45-40',  0.085),
    -- seal and flange kits, shared by pump, valve and service kit
    ('ASM-SEAL-050', 'MAT-ORING-050',   2),
    ('ASM-SEAL-050', 'MAT-SLRING-050',  1),
    ('ASM-FLG-050',  'FLG-050',         2),
    ('ASM-FLG-050',  'MAT-GASKET-050',  2),
    ('ASM-FLG-050',  'MAT-SCREW-M16',   8),
    ('FLG-050',      'MAT-BLANK-050',   1),
    -- ball valve
    ('VLV-200',      'VLV-210',         1),
    ('VLV-200',      'VLV-220',         1),
    ('VLV-200',      'ASM-FLG-050',     1),
    ('VLV-200',      'ASM-SEAL-050',    1),
    ('VLV-200',      'MAT-HANDLE-050',  1),
    ('VLV-210',      'MAT-CAST-VLV210', 1),
    ('VLV-220',      'MAT-BAR-4404-60', 0.065),
    -- belt conveyor
    ('CNV-300',      'CNV-310',         1),
    ('CNV-300',      'CNV-320',         1),
    ('CNV-300',      'CNV-330',         1),
    ('CNV-300',      'ASM-MOT-075',     1),
    ('CNV-300',      'MAT-BELT-300',    6.5),
    ('CNV-300',      'MAT-SCREW-M8',    16),
    ('CNV-310',      'CNV-311',         2),
    ('CNV-310',      'CNV-312',         4),
    ('CNV-311',      'MAT-PROF-40X40',  3),
    ('CNV-312',      'MAT-PROF-40X40',  0.4),
    ('CNV-320',      'CNV-321',         1),
    ('CNV-320',      'MAT-TUBE-100',    0.35),
    ('CNV-320',      'MAT-BEAR-6204',   2),
    ('CNV-330',      'CNV-321',         1),
    ('CNV-330',      'MAT-TUBE-100',    0.35),
    ('CNV-330',      'MAT-BEAR-6204',   2),
    ('CNV-321',      'MAT-BAR-C45-40',  0.42),
    -- service kit: a bill of materials without a process plan
    ('SRV-050',      'ASM-SEAL-050',    1),
    ('SRV-050',      'MAT-GASKET-050',  2);

CREATE TABLE PROCPLN000 (
    PROCPLANID TEXT(20),
    FIRSTJS    TEXT(10)
);

INSERT INTO PROCPLN000 (PROCPLANID, FIRSTJS) VALUES
    ('PMP-100',      '0010'),
    ('PMP-110',      '0010'),
    ('PMP-120',      '0010'),
    ('ASM-MOT-075',  '0010'),
    ('ASM-CPL-020',  '0010'),
    ('CPL-HUB-020',  '0010'),
    ('ASM-SEAL-050', '0010'),
    ('ASM-FLG-050',  '0010'),
    ('FLG-050',      '0010'),
    ('VLV-200',      '0010'),
    ('VLV-210',      '0010'),
    ('VLV-220',      '0010'),
    ('CNV-300',      '0010'),
    ('CNV-310',      '0010'),
    ('CNV-311',      '0010'),
    ('CNV-312',      '0010'),
    ('CNV-320',      '0010'),
    ('CNV-321',      '0010'),
    ('CNV-330',      '0010');

-- Job step types: 1 sawing, 2 turning, 3 milling, 4 welding, 5 assembly (no setup table),
-- 7 testing, 12 painting. A last job step ends its chain with a Null or an empty NEXTJSID.
CREATE TABLE JOBSTEP000 (
    PROCPLANID TEXT(20),
    JSID       TEXT(10),
    DESCR      TEXT(60),
    NEXTJSID   TEXT(10),
    TYPE       SMALLINT,
    STEPEXP    TEXT(20),
    RESID1     TEXT(12),
    RESID2     TEXT(12),
    RESID3     TEXT(12),
    RESID4     TEXT(12),
    RESID5     TEXT(12),
    RESID6     TEXT(12)
);

INSERT INTO JOBSTEP000 (PROCPLANID, JSID, DESCR, NEXTJSID, TYPE, STEPEXP,
                        RESID1, RESID2, RESID3, RESID4, RESID5, RESID6) VALUES
    ('PMP-100',      '0010', 'Pumpe montieren',                  '0020', 5,  '18',
        'BENCH-02', 'TORQ-40', 'FIX-101', NULL, NULL, NULL),
    ('PMP-100',      '0020', 'Druckprobe 16 bar',                '0030', 7,  '6.5',
        'TEST-01', NULL, NULL, NULL, NULL, NULL),
    ('PMP-100',      '0030', 'Lackieren RAL 5010',               '0040', 12, '9',
        'PAINT-01', 'DRY-01', '', '', '', ''),
    ('PMP-100',      '0040', 'Endkontrolle, verpacken',          NULL,   5,  '4',
        'BENCH-02', NULL, NULL, NULL, NULL, NULL),
    ('PMP-110',      '0010', 'Gehäuse fräsen, Flanschflächen',   '0020', 3,  '22.5',
        'CNC-05', 'FIX-117', 'TOOL-M63', 'TOOL-D20', NULL, NULL),
    ('PMP-110',      '0020', 'Gewinde schneiden',                '0030', 3,  '7',
        'CNC-05', 'TOOL-M16', NULL, NULL, NULL, NULL),
    ('PMP-110',      '0030', 'Entgraten',                        '',     5,  '3',
        'BENCH-01', NULL, NULL, NULL, NULL, NULL),
    ('PMP-120',      '0010', 'Laufrad drehen',                   '0020', 2,  '11',
        'LATHE-02', 'CHUCK-250', NULL, NULL, NULL, NULL),
    ('PMP-120',      '0020', 'Auswuchten G 2,5',                 NULL,   7,  '5',
        'BAL-01', NULL, NULL, NULL, NULL, NULL),
    ('ASM-MOT-075',  '0010', 'Motor auf Konsole montieren',      '0020', 5,  '12',
        'BENCH-03', 'CRANE-01', NULL, NULL, NULL, NULL),
    ('ASM-MOT-075',  '0020', 'Kupplung ausrichten',              '0030', 5,  '8',
        'BENCH-03', 'LASER-AL', NULL, NULL, NULL, NULL),
    ('ASM-MOT-075',  '0030', 'Probelauf 10 min',                 NULL,   7,  '10',
        'TEST-02', NULL, NULL, NULL, NULL, NULL),
    ('ASM-CPL-020',  '0010', 'Naben und Kranz fügen',            '0020', 5,  '2.5',
        'PRESS-05', NULL, NULL, NULL, NULL, NULL),
    ('ASM-CPL-020',  '0020', 'Sichtprüfung',                     NULL,   7,  '0.5',
        NULL, NULL, NULL, NULL, NULL, NULL),
    ('CPL-HUB-020',  '0010', 'Stange sägen',                     '0020', 1,  '1.2',
        'SAW-01', NULL, NULL, NULL, NULL, NULL),
    ('CPL-HUB-020',  '0020', 'Nabe drehen, Bohrung H7',          '0030', 2,  '6.4',
        'LATHE-01', 'GAUGE-H7', 'CHUCK-160', NULL, NULL, NULL),
    ('CPL-HUB-020',  '0030', 'Passfedernut stoßen',              NULL,   3,  '3.1',
        'SLOT-01', 'TOOL-N6', NULL, NULL, NULL, NULL),
    ('ASM-SEAL-050', '0010', 'Assembler la garniture',           '0020', 5,  '4',
        'BENCH-04', NULL, NULL, NULL, NULL, NULL),
    ('ASM-SEAL-050', '0020', 'Contrôle d''étanchéité',           NULL,   7,  '2',
        'TEST-03', 'VAC-01', NULL, NULL, NULL, NULL),
    ('ASM-FLG-050',  '0010', 'Préparer le jeu de brides',        '0020', 5,  '3',
        'BENCH-04', NULL, NULL, NULL, NULL, NULL),
    ('ASM-FLG-050',  '0020', 'Étiqueter, emballer',              NULL,   5,  '1.5',
        'PACK-01', NULL, NULL, NULL, NULL, NULL),
    ('FLG-050',      '0010', 'Dresser et aléser la bride',       '0020', 2,  '9.5',
        'LATHE-03', 'TOOL-CB50', NULL, NULL, NULL, NULL),
    ('FLG-050',      '0020', 'Percer 4 × Ø 18',                  '0030', 3,  '4.2',
        'CNC-02', 'TOOL-D18', 'FIX-050', NULL, NULL, NULL),
    ('FLG-050',      '0030', 'Ébavurer',                         '',     5,  '1',
        'BENCH-01', NULL, NULL, NULL, NULL, NULL),
    ('VLV-200',      '0010', 'Monter la vanne',                  '0020', 5,  '14',
        'BENCH-05', 'TORQ-40', NULL, NULL, NULL, NULL),
    ('VLV-200',      '0020', 'Essai hydraulique 25 bar',         '0030', 7,  '7.5',
        'TEST-01', 'PUMP-HD', 'MAN-25', 'LOG-01', 'FIX-VLV', 'OPER-QS'),
    ('VLV-200',      '0030', 'Peindre, marquer',                 NULL,   12, '6',
        'PAINT-01', NULL, NULL, NULL, NULL, NULL),
    ('VLV-210',      '0010', 'Usiner le corps',                  '0020', 3,  '35',
        'CNC-07', 'FIX-210', 'TOOL-M80', NULL, NULL, NULL),
    ('VLV-210',      '0020', 'Taraudage des brides',             '0030', 3,  '8',
        'CNC-07', 'TOOL-M16', NULL, NULL, NULL, NULL),
    ('VLV-210',      '0030', 'Nettoyer',                         '0040', 5,  '2',
        'WASH-01', NULL, NULL, NULL, NULL, NULL),
    ('VLV-210',      '0040', 'Contrôle dimensionnel',            NULL,   7,  '5',
        'CMM-01', NULL, NULL, NULL, NULL, NULL),
    ('VLV-220',      '0010', 'Scier la barre',                   '0020', 1,  '0.8',
        'SAW-02', NULL, NULL, NULL, NULL, NULL),
    ('VLV-220',      '0020', 'Tourner la sphère',                '0030', 2,  '16',
        'LATHE-04', 'TOOL-R25', NULL, NULL, NULL, NULL),
    ('VLV-220',      '0030', 'Percer le passage Ø 50',           '0040', 2,  '9',
        'LATHE-04', 'TOOL-D50', NULL, NULL, NULL, NULL),
    ('VLV-220',      '0040', 'Polir',                            NULL,   5,  '12',
        'POL-01', NULL, NULL, NULL, NULL, NULL),
    ('CNV-300',      '0010', 'Rahmen ausrichten',                '0020', 5,  '15',
        'ASSY-01', 'CRANE-02', NULL, NULL, NULL, NULL),
    ('CNV-300',      '0020', 'Trommeln einbauen',                '0030', 5,  '20',
        'ASSY-01', 'CRANE-02', 'TORQ-60', NULL, NULL, NULL),
    ('CNV-300',      '0030', 'Antrieb anbauen',                  '0040', 5,  '12',
        'ASSY-01', NULL, NULL, NULL, NULL, NULL),
    ('CNV-300',      '0040', 'Gurt auflegen und spannen',        '0050', 5,  '25',
        'ASSY-01', 'TENS-01', NULL, NULL, NULL, NULL),
    ('CNV-300',      '0050', 'Gurtlauf einstellen',              '0060', 7,  '10',
        'ASSY-01', 'TEST-04', NULL, NULL, NULL, NULL),
    ('CNV-300',      '0060', 'Abnahme mit Protokoll',            NULL,   7,  '8',
        'TEST-04', 'OPER-QS', NULL, NULL, NULL, NULL),
    ('CNV-310',      '0010', 'Rahmen heften',                    '0020', 4,  '18',
        'WELD-01', 'FIX-310', NULL, NULL, NULL, NULL),
    ('CNV-310',      '0020', 'Rahmen schweißen',                 '0030', 4,  '42',
        'WELD-01', 'WELD-02', 'FIX-310', NULL, NULL, NULL),
    ('CNV-310',      '0030', 'Richten',                          '0040', 5,  '14',
        'PRESS-10', NULL, NULL, NULL, NULL, NULL),
    ('CNV-310',      '0040', 'Grundieren',                       NULL,   12, '11',
        'PAINT-02', NULL, NULL, NULL, NULL, NULL),
    ('CNV-311',      '0010', 'Profil ablängen',                  '0020', 1,  '2.4',
        'SAW-01', NULL, NULL, NULL, NULL, NULL),
    ('CNV-311',      '0020', 'Bohrbild bohren',                  NULL,   3,  '6',
        'CNC-02', 'FIX-311', NULL, NULL, NULL, NULL),
    ('CNV-312',      '0010', 'Profil ablängen',                  '0020', 1,  '0.9',
        'SAW-01', NULL, NULL, NULL, NULL, NULL),
    ('CNV-312',      '0020', 'Enden entgraten',                  NULL,   5,  '0.7',
        'BENCH-01', NULL, NULL, NULL, NULL, NULL),
    ('CNV-320',      '0010', 'Rohr ablängen',                    '0020', 1,  '1.5',
        'SAW-02', NULL, NULL, NULL, NULL, NULL),
    ('CNV-320',      '0020', 'Böden einschweißen',               '0030', 4,  '16',
        'WELD-02', 'FIX-320', NULL, NULL, NULL, NULL),
    ('CNV-320',      '0030', 'Mantel überdrehen, bombiert',      '0040', 2,  '13',
        'LATHE-05', NULL, NULL, NULL, NULL, NULL),
    ('CNV-320',      '0040', 'Welle und Lager einbauen',         NULL,   5,  '6',
        'PRESS-05', 'BENCH-03', NULL, NULL, NULL, NULL),
    ('CNV-321',      '0010', 'Stange sägen',                     '0020', 1,  '1.1',
        'SAW-01', NULL, NULL, NULL, NULL, NULL),
    ('CNV-321',      '0020', 'Welle drehen, Lagersitze k6',      '0030', 2,  '8.5',
        'LATHE-01', 'GAUGE-K6', NULL, NULL, NULL, NULL),
    ('CNV-321',      '0030', 'Passfedernut fräsen',              NULL,   3,  '2.8',
        'CNC-02', 'TOOL-N8', NULL, NULL, NULL, NULL),
    ('CNV-330',      '0010', 'Rohr ablängen',                    '0020', 1,  '1.5',
        'SAW-02', NULL, NULL, NULL, NULL, NULL),
    ('CNV-330',      '0020', 'Böden einschweißen',               '0030', 4,  '16',
        'WELD-02', 'FIX-320', NULL, NULL, NULL, NULL),
    ('CNV-330',      '0030', 'Welle und Lager einbauen',         NULL,   5,  '6',
        'PRESS-05', NULL, NULL, NULL, NULL, NULL);

-- Setup times per job step type, keyed like JOBSTEP000. Type 5 (assembly) has no table.
CREATE TABLE JS1VR000 (
    PROCPLANID TEXT(20),
    JSID       TEXT(10),
    STIMEXP    TEXT(20)
);

INSERT INTO JS1VR000 (PROCPLANID, JSID, STIMEXP) VALUES
    ('CPL-HUB-020', '0010', '5'),
    ('VLV-220',     '0010', '5'),
    ('CNV-311',     '0010', '8'),
    ('CNV-312',     '0010', '8'),
    ('CNV-320',     '0010', '6'),
    ('CNV-321',     '0010', '5'),
    ('CNV-330',     '0010', '6');

CREATE TABLE JS2VR000 (
    PROCPLANID TEXT(20),
    JSID       TEXT(10),
    STIMEXP    TEXT(20)
);

INSERT INTO JS2VR000 (PROCPLANID, JSID, STIMEXP) VALUES
    ('PMP-120',     '0010', '25'),
    ('CPL-HUB-020', '0020', '18'),
    ('FLG-050',     '0010', '20'),
    ('VLV-220',     '0020', '30'),
    ('VLV-220',     '0030', '12.5'),
    ('CNV-320',     '0030', '22'),
    ('CNV-321',     '0020', '15');

CREATE TABLE JS3VR000 (
    PROCPLANID TEXT(20),
    JSID       TEXT(10),
    STIMEXP    TEXT(20)
);

INSERT INTO JS3VR000 (PROCPLANID, JSID, STIMEXP) VALUES
    ('PMP-110',     '0010', '45'),
    ('PMP-110',     '0020', '10'),
    ('CPL-HUB-020', '0030', '12'),
    ('FLG-050',     '0020', '15'),
    ('VLV-210',     '0010', '60'),
    ('VLV-210',     '0020', '10'),
    ('CNV-311',     '0020', '20'),
    ('CNV-321',     '0030', '14');

CREATE TABLE JS4VR000 (
    PROCPLANID TEXT(20),
    JSID       TEXT(10),
    STIMEXP    TEXT(20)
);

INSERT INTO JS4VR000 (PROCPLANID, JSID, STIMEXP) VALUES
    ('CNV-310', '0010', '30'),
    ('CNV-310', '0020', '15'),
    ('CNV-320', '0020', '25'),
    ('CNV-330', '0020', '25');

CREATE TABLE JS7VR000 (
    PROCPLANID TEXT(20),
    JSID       TEXT(10),
    STIMEXP    TEXT(20)
);

INSERT INTO JS7VR000 (PROCPLANID, JSID, STIMEXP) VALUES
    ('PMP-100',      '0020', '20'),
    ('PMP-120',      '0020', '10'),
    ('ASM-MOT-075',  '0030', '5'),
    ('ASM-CPL-020',  '0020', '0'),
    ('ASM-SEAL-050', '0020', '8'),
    ('VLV-200',      '0020', '25'),
    ('VLV-210',      '0040', '10'),
    ('CNV-300',      '0050', '15'),
    ('CNV-300',      '0060', '5');

CREATE TABLE JS12VR000 (
    PROCPLANID TEXT(20),
    JSID       TEXT(10),
    STIMEXP    TEXT(20)
);

INSERT INTO JS12VR000 (PROCPLANID, JSID, STIMEXP) VALUES
    ('PMP-100', '0030', '40'),
    ('VLV-200', '0030', '35'),
    ('CNV-310', '0040', '30');
