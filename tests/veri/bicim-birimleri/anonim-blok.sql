set serveroutput on size unlimited
declare
  cursor c_emp is select employee_id, last_name from employees where rownum <= 10;
  l_count pls_integer := 0;
begin
  <<outer_loop>>
  for r in c_emp loop
    l_count := l_count + 1;
    exit outer_loop when l_count > 5;
    case mod(r.employee_id, 2)
      when 0 then dbms_output.put_line('even: ' || r.last_name);
      else dbms_output.put_line('odd: ' || r.last_name);
    end case;
  end loop;
  while l_count > 0 loop
    l_count := l_count - 1;
  end loop;
exception
  when others then
    dbms_output.put_line(sqlerrm);
    raise;
end;
/
exec dbms_output.put_line('done')
