CREATE OR REPLACE TRIGGER hr.emp_audit_trg
  BEFORE INSERT OR UPDATE OF salary ON hr.employees
  FOR EACH ROW
  WHEN (new.salary > 0)
DECLARE
  l_user varchar2(128) := sys_context('USERENV', 'SESSION_USER');
BEGIN
  IF inserting THEN
    :new.created_by := l_user;
  ELSIF :old.salary <> :new.salary THEN
    INSERT INTO hr.salary_audit (emp_id, old_sal, new_sal, who)
    VALUES (:old.employee_id, :old.salary, :new.salary, l_user);
  END IF;
END;
/
ALTER TRIGGER hr.emp_audit_trg ENABLE;
