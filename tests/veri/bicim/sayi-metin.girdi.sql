select 1e10, 1.5E-3, 2f, 3d, 10 / 2, n'abc', nq'[x y]', N'it''s', q'{a'b}' from dual;
