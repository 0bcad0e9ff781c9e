DOCUMENT
  Rebuilds the owner's indexes; don't run it while users work.
     Kept as written:   select * from x;
#
host mkdir -p /tmp/logs; cd /tmp/logs
$ echo 'start'
!date
ALTER session SET current_schema = hr;
SELECT emp#,
   '#'
FROM emp
WHERE n# = 1;
doc
it's prose too
  #
SELECT 1
FROM dual;
