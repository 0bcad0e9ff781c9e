select a from t where b in (select c from u where d = 1) and e = 2;
