select count(*), my_func(a, b) from t where x in (1, 2); insert into t (a, b) values (1, nvl(c, 0));
