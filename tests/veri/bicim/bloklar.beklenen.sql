DECLARE
   n NUMBER := 0;
BEGIN
   FOR r IN (
      SELECT id
      FROM t) LOOP
      IF r.id > 1 THEN
         n := n + 1;
      ELSIF r.id = 0 THEN
         NULL;
      ELSE
         n := 2;
      END IF;
   END LOOP;
   CASE n WHEN 1 THEN n := 3;
   ELSE n := 4;
   END CASE;
EXCEPTION
   WHEN OTHERS THEN RAISE;
END;
/
