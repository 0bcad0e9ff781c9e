select a, nvl(b, 0) b2, c from t order by a, c;
