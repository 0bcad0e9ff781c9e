create or replace type address_t as object (
  street varchar2(100),
  city   varchar2(50),
  member function label return varchar2
)
/
create or replace type body address_t as
  member function label return varchar2 is
  begin
    return street || ', ' || city;
  end;
end;
/
create type phone_list_t as varray(5) of varchar2(20)
/
create type t as object (a number)
/
drop type old_t force;
