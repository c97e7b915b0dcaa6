-- The HTML page's product: TOP holds two assemblies that both use SUB (a shared sub-assembly,
-- written once in the page), a loop (L1 -> L2 -> L1), operations with resources, and
-- descriptions that would be markup or end the page's script if they were not escaped.
CREATE TABLE PART000 (PARTID TEXT(20), DESCR TEXT(255), PROCPLANID TEXT(20));
CREATE TABLE MATL001 (MATERIALID TEXT(20), DESCR TEXT(255), QUONHAND DOUBLE);
CREATE TABLE BOM000 (PROCPLANID TEXT(20), MATERIALID TEXT(20), QUANTITY DOUBLE);
CREATE TABLE PROCPLN000 (PROCPLANID TEXT(20), FIRSTJS TEXT(20));
CREATE TABLE JOBSTEP000 (PROCPLANID TEXT(20), JSID TEXT(20), DESCR TEXT(255), NEXTJSID TEXT(20),
  TYPE SMALLINT, STEPEXP TEXT(20), RESID1 TEXT(20), RESID2 TEXT(20), RESID3 TEXT(20),
  RESID4 TEXT(20), RESID5 TEXT(20), RESID6 TEXT(20));
CREATE TABLE JS3VR000 (PROCPLANID TEXT(20), JSID TEXT(20), STIMEXP TEXT(20));
INSERT INTO PART000 VALUES
  ('TOP', 'Pump </script><script>window.injected = 1</script>', 'TOP'),
  ('A', 'Assembly <b>bold</b> & <img src=x onerror="window.injected = 2">', 'A'),
  ('B', 'Frame <!-- not a comment --> ok', 'B'),
  ('SUB', 'Shared sub-assembly', 'SUB'),
  ('L1', 'Loop head', 'L1'),
  ('L2', 'Loop tail', 'L2');
INSERT INTO MATL001 VALUES
  ('M1', 'Casting GG-25', 12.5),
  ('M2', 'Seal ' || char(8232) || ' line ' || char(8233) || ' end', 0);
INSERT INTO BOM000 VALUES
  ('TOP', 'A', 2), ('TOP', 'B', 1), ('A', 'SUB', 3), ('B', 'SUB', 5), ('B', 'L1', 1),
  ('SUB', 'M1', 2.5), ('SUB', 'M2', 4), ('L1', 'L2', 1), ('L2', 'L1', 1);
INSERT INTO PROCPLN000 VALUES ('TOP', 'J10');
INSERT INTO JOBSTEP000 VALUES
  ('TOP', 'J10', 'Drill flange holes', 'J20', 3, '4 min', 'DRILL-01', 'FIX-07', NULL, NULL, NULL, NULL),
  ('TOP', 'J20', 'Deburr', NULL, 3, '1 min', 'BENCH-02', NULL, NULL, NULL, NULL, NULL);
INSERT INTO JS3VR000 VALUES ('TOP', 'J10', '15 min'), ('TOP', 'J20', '2 min');
