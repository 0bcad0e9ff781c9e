create or replace package hr.emp_pkg authid definer is
  -- Salary changes, audited.
  type t_ids is table of employees.employee_id%type index by pls_integer;
  c_max_raise constant number := 0.25;
  e_too_much exception;
  pragma exception_init(e_too_much, -20001);
  procedure raise_salary(p_id in employees.employee_id%type, p_pct in number default 0.05);
  function total_for(p_dept in number) return number;
end emp_pkg;
/
show errors

create or replace package body hr.emp_pkg is
  procedure raise_salary(p_id in employees.employee_id%type, p_pct in number default 0.05) is
    l_old employees.salary%type;
  begin
    if p_pct > c_max_raise then
      raise e_too_much;
    elsif p_pct <= 0 then
      return;
    end if;
    select salary into l_old from employees where employee_id = p_id for update;
    update employees set salary = salary * (1 + p_pct) where employee_id = p_id;
    insert into salary_log (employee_id, old_salary, new_salary, changed_on)
    values (p_id, l_old, l_old * (1 + p_pct), sysdate);
  exception
    when no_data_found then
      raise_application_error(-20002, 'No employee ' || p_id || q'[ (it's gone)]');
  end raise_salary;

  function total_for(p_dept in number) return number is
    l_total number := 0;
  begin
    for r in (select e.salary, nvl(e.commission_pct, 0) pct
                from employees e
               where e.department_id = p_dept) loop
      l_total := l_total + r.salary * (1 + r.pct);
    end loop;
    return l_total;
  end total_for;
end emp_pkg;
/
show errors package body hr.emp_pkg
