declare
  n number := 0;
begin
  for r in (select id from t) loop
    if r.id > 1 then
      n := n + 1;
    elsif r.id = 0 then
      null;
    else
      n := 2;
    end if;
  end loop;
  case n when 1 then n := 3; else n := 4; end case;
exception
  when others then
    raise;
end;
/
