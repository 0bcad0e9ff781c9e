select a from t join u on u.id = t.id and u.x = 1 left outer join v on v.id = t.id where t.y = 2;
