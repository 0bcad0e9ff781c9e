-- header
SELECT 1
FROM dual;
-- after
/
BEGIN
   NULL;
END;
/
