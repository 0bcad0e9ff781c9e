CREATE OR REPLACE PACKAGE BODY app_kullanici AS
  -- User accounts of the web application: sign-up, sign-in, password rotation, REST hooks and reports.
  -- Every secret arrives as a parameter; nothing in this body holds one.

  c_modul        CONSTANT VARCHAR2(30) := 'APP_KULLANICI';
  c_min_uzunluk  CONSTANT PLS_INTEGER  := 12;
  c_api_kok      CONSTANT VARCHAR2(200) := 'https://api.example.com/v2/';
  c_json_tipi    CONSTANT VARCHAR2(40) := 'application/json';
  c_tarih_maske  CONSTANT VARCHAR2(30) := 'YYYY/MM/DD HH24:MI:SS';

  g_son_hata     VARCHAR2(4000);
  g_token_omru   PLS_INTEGER := 3600;

  TYPE t_rol_listesi IS TABLE OF VARCHAR2(128) INDEX BY PLS_INTEGER;

  -- ---- helpers ------------------------------------------------------------------------------------------

  PROCEDURE izle(p_olay IN VARCHAR2, p_ayrinti IN VARCHAR2 DEFAULT NULL) IS
    PRAGMA AUTONOMOUS_TRANSACTION;
  BEGIN
    INSERT INTO app_iz (zaman, modul, olay, ayrinti, oturum_kullanici)
    VALUES (SYSTIMESTAMP, c_modul, p_olay, SUBSTR(p_ayrinti, 1, 4000),
            SYS_CONTEXT('USERENV', 'SESSION_USER'));
    COMMIT;
  EXCEPTION
    WHEN OTHERS THEN
      ROLLBACK;
  END izle;

  FUNCTION ozetle(p_metin IN VARCHAR2) RETURN RAW IS
  BEGIN
    RETURN dbms_crypto.hash(utl_raw.cast_to_raw(p_metin), dbms_crypto.hash_sh256);
  END ozetle;

  FUNCTION tuzlu_ozet(p_password IN VARCHAR2, p_tuz IN RAW) RETURN RAW IS
    l_ham RAW(2000);
  BEGIN
    l_ham := utl_raw.concat(p_tuz, utl_raw.cast_to_raw(p_password));
    FOR i IN 1 .. 1000 LOOP
      l_ham := dbms_crypto.hash(l_ham, dbms_crypto.hash_sh256);
    END LOOP;
    RETURN l_ham;
  END tuzlu_ozet;

  FUNCTION gecerli_mi(p_password IN VARCHAR2) RETURN BOOLEAN IS
  BEGIN
    IF p_password IS NULL OR LENGTH(p_password) < c_min_uzunluk THEN
      RETURN FALSE;
    END IF;
    -- at least one digit, one letter and one sign
    RETURN REGEXP_LIKE(p_password, '[0-9]')
       AND REGEXP_LIKE(p_password, '[[:alpha:]]')
       AND REGEXP_LIKE(p_password, '[^[:alnum:]]');
  END gecerli_mi;

  FUNCTION oran(p_pay IN NUMBER, p_payda IN NUMBER) RETURN NUMBER IS
  BEGIN
    RETURN ROUND(p_pay / NULLIF(p_payda, 0) * 100, 2);
  END oran;

  -- ---- accounts -----------------------------------------------------------------------------------------

  PROCEDURE kaydol(p_kullanici IN VARCHAR2,
                   p_eposta    IN VARCHAR2,
                   p_password  IN VARCHAR2,
                   p_roller    IN t_rol_listesi) IS
    l_tuz  RAW(16) := dbms_crypto.randombytes(16);
    l_id   app_kullanicilar.id%TYPE;
  BEGIN
    IF NOT gecerli_mi(p_password => p_password) THEN
      raise_application_error(-20001, 'Password must hold at least 12 characters: see docs/security/parola');
    END IF;
    INSERT INTO app_kullanicilar (kullanici, eposta, tuz, password_hash, olusturma)
    VALUES (LOWER(p_kullanici), LOWER(p_eposta), l_tuz, tuzlu_ozet(p_password, l_tuz), SYSDATE)
    RETURNING id INTO l_id;
    FOR i IN 1 .. p_roller.COUNT LOOP
      INSERT INTO app_kullanici_rolleri (kullanici_id, rol) VALUES (l_id, p_roller(i));
    END LOOP;
    izle('kaydol', 'id=' || l_id || ' roles=' || p_roller.COUNT);
  END kaydol;

  FUNCTION giris(p_kullanici IN VARCHAR2, p_password IN VARCHAR2) RETURN VARCHAR2 IS
    l_satir  app_kullanicilar%ROWTYPE;
    l_token  VARCHAR2(64);
  BEGIN
    SELECT * INTO l_satir FROM app_kullanicilar WHERE kullanici = LOWER(p_kullanici);
    IF l_satir.password_hash != tuzlu_ozet(p_password, l_satir.tuz) THEN
      izle('giris-red', p_kullanici);
      RETURN NULL;
    END IF;
    l_token := RAWTOHEX(dbms_crypto.randombytes(32));
    INSERT INTO app_oturumlar (kullanici_id, token_ozet, bitis)
    VALUES (l_satir.id, ozetle(l_token), SYSDATE + g_token_omru / 86400);
    izle('giris', p_kullanici);
    RETURN l_token;
  EXCEPTION
    WHEN NO_DATA_FOUND THEN
      izle('giris-yok', p_kullanici);
      RETURN NULL;
  END giris;

  PROCEDURE parola_degistir(p_kullanici    IN VARCHAR2,
                            p_eski         IN VARCHAR2,
                            p_new_password IN VARCHAR2 DEFAULT NULL) IS
    l_yeni VARCHAR2(128) := NVL(p_new_password, dbms_random.string('p', 16));
    l_tuz  RAW(16) := dbms_crypto.randombytes(16);
  BEGIN
    IF giris(p_kullanici, p_eski) IS NULL THEN
      raise_application_error(-20002, 'Old password does not match');
    END IF;
    UPDATE app_kullanicilar
       SET tuz = l_tuz,
           password_hash = tuzlu_ozet(l_yeni, l_tuz),
           degistirme = SYSDATE
     WHERE kullanici = LOWER(p_kullanici);
    izle('parola', p_kullanici);
  END parola_degistir;

  -- The database account of a tenant follows the application account: its password is set from the
  -- caller's value, which never appears in this text.
  PROCEDURE veritabani_hesabi(p_kiraci IN VARCHAR2, p_pw IN VARCHAR2) IS
    l_kullanici VARCHAR2(128) := dbms_assert.enquote_name('T_' || UPPER(p_kiraci), FALSE);
  BEGIN
    EXECUTE IMMEDIATE 'CREATE USER ' || l_kullanici || ' IDENTIFIED BY "' || p_pw || '"'
                   || ' DEFAULT TABLESPACE users QUOTA 50M ON users';
    EXECUTE IMMEDIATE 'GRANT CREATE SESSION, CREATE TABLE TO ' || l_kullanici;
    EXECUTE IMMEDIATE 'ALTER USER ' || l_kullanici || ' IDENTIFIED BY ' || p_pw || ' ACCOUNT UNLOCK';
    izle('kiraci', p_kiraci);
  EXCEPTION
    WHEN OTHERS THEN
      g_son_hata := SQLERRM;
      izle('kiraci-hata', g_son_hata);
      RAISE;
  END veritabani_hesabi;

  -- ---- REST hooks ---------------------------------------------------------------------------------------

  FUNCTION istek(p_yol IN VARCHAR2, p_govde IN CLOB, p_yontem IN VARCHAR2 DEFAULT 'POST') RETURN CLOB IS
    l_yanit CLOB;
  BEGIN
    apex_web_service.g_request_headers.DELETE;
    apex_web_service.g_request_headers(1).name  := 'Content-Type';
    apex_web_service.g_request_headers(1).value := c_json_tipi || '; charset=utf-8';
    apex_web_service.g_request_headers(2).name  := 'Accept';
    apex_web_service.g_request_headers(2).value := 'application/json, text/plain';
    l_yanit := apex_web_service.make_rest_request(
                 p_url         => c_api_kok || LTRIM(p_yol, '/'),
                 p_http_method => p_yontem,
                 p_body        => p_govde,
                 p_wallet_path => 'file:/u01/app/oracle/wallet');
    IF apex_web_service.g_status_code NOT BETWEEN 200 AND 299 THEN
      izle('rest', p_yontem || ' ' || p_yol || ' -> ' || apex_web_service.g_status_code);
    END IF;
    RETURN l_yanit;
  END istek;

  PROCEDURE bildir(p_kullanici IN VARCHAR2, p_olay IN VARCHAR2) IS
    l_govde CLOB;
  BEGIN
    l_govde := '{"user":"' || apex_escape.json(p_kullanici) || '","event":"' || p_olay
            || '","at":"' || TO_CHAR(SYSTIMESTAMP, 'YYYY-MM-DD"T"HH24:MI:SS') || '"}';
    l_govde := istek('hooks/users/' || utl_url.escape(p_kullanici) || '/events', l_govde);
  END bildir;

  FUNCTION profil_url(p_kullanici IN VARCHAR2) RETURN VARCHAR2 IS
  BEGIN
    RETURN 'https://app.example.com/ords/app/profile/' || utl_url.escape(p_kullanici) || '?tab=security#keys';
  END profil_url;

  -- ---- pages --------------------------------------------------------------------------------------------

  PROCEDURE sayfa_basi(p_baslik IN VARCHAR2) IS
  BEGIN
    owa_util.mime_header('text/html', FALSE, 'utf-8');
    owa_util.http_header_close;
    htp.p('<!DOCTYPE html>');
    htp.p('<html lang="tr"><head><meta charset="utf-8">');
    htp.p('<meta http-equiv="Content-Type" content="text/html; charset=utf-8">');
    htp.p('<title>' || htf.escape_sc(p_baslik) || '</title>');
    htp.p('<link rel="stylesheet" type="text/css" href="/i/app/site.css">');
    htp.p('<script type="text/javascript" src="/i/app/app.js"></script>');
    htp.p('</head><body>');
  END sayfa_basi;

  PROCEDURE giris_formu IS
  BEGIN
    sayfa_basi('Sign in');
    htp.p('<form method="post" action="app_kullanici.giris_yap" autocomplete="off">');
    htp.p('<label for="u">User</label><input id="u" name="p_kullanici" type="text">');
    htp.p('<label for="p">Password</label><input id="p" name="p_password" type="password">');
    htp.p('<button type="submit">Sign in</button></form></body></html>');
  END giris_formu;

  PROCEDURE excel_indir(p_gun IN PLS_INTEGER DEFAULT 30) IS
  BEGIN
    owa_util.mime_header('application/vnd.ms-excel', FALSE);
    htp.p('Content-Disposition: attachment; filename="kullanicilar.xls"');
    owa_util.http_header_close;
    htp.p('<table ContentType="application/vnd.ms-excel">');
    FOR r IN (SELECT kullanici, eposta, TO_CHAR(olusturma, c_tarih_maske) olusturma
                FROM app_kullanicilar
               WHERE olusturma > SYSDATE - p_gun
               ORDER BY olusturma) LOOP
      htp.p('<tr><td>' || htf.escape_sc(r.kullanici) || '</td><td>' || htf.escape_sc(r.eposta)
            || '</td><td>' || r.olusturma || '</td></tr>');
    END LOOP;
    htp.p('</table>');
  END excel_indir;

  -- ---- reports ------------------------------------------------------------------------------------------

  FUNCTION rol_agaci(p_kok IN VARCHAR2) RETURN SYS_REFCURSOR IS
    l_imlec SYS_REFCURSOR;
  BEGIN
    OPEN l_imlec FOR
      SELECT LEVEL derinlik, LPAD(' ', 2 * (LEVEL - 1)) || granted_role rol, SYS_CONNECT_BY_PATH(granted_role, '/') yol
        FROM dba_role_privs
       START WITH grantee = UPPER(p_kok)
     CONNECT BY PRIOR granted_role = grantee
       ORDER SIBLINGS BY granted_role;
    RETURN l_imlec;
  END rol_agaci;

  FUNCTION giris_orani(p_gun IN PLS_INTEGER) RETURN NUMBER IS
    l_basarili PLS_INTEGER;
    l_toplam   PLS_INTEGER;
  BEGIN
    SELECT COUNT(CASE WHEN olay = 'giris' THEN 1 END), COUNT(*)
      INTO l_basarili, l_toplam
      FROM app_iz
     WHERE olay IN ('giris', 'giris-red', 'giris-yok')
       AND zaman > SYSTIMESTAMP - NUMTODSINTERVAL(p_gun, 'DAY');
    RETURN oran(l_basarili, l_toplam);
  END giris_orani;

  PROCEDURE gunluk_ozet IS
    l_metin VARCHAR2(32767);
  BEGIN
    l_metin := q'[Daily summary: it's the users' sign-in rate]' || ' = ' || giris_orani(1) || '%';
    l_metin := l_metin || CHR(10) || q'{Passwords changed: }' || TO_CHAR(SYSDATE, c_tarih_maske);
    FOR r IN (SELECT olay, COUNT(*) adet
                FROM app_iz
               WHERE zaman > TRUNC(SYSTIMESTAMP)
               GROUP BY olay
               ORDER BY 2 DESC) LOOP
      l_metin := l_metin || CHR(10) || RPAD(r.olay, 20) || LPAD(r.adet, 8) || ' (' || oran(r.adet, 100) || '/100)';
    END LOOP;
    utl_mail.send(sender     => 'noreply@example.com',
                  recipients => 'ops@example.com; security@example.com',
                  subject    => 'Accounts ' || TO_CHAR(SYSDATE, 'DD/MM/YYYY'),
                  message    => l_metin,
                  mime_type  => 'text/plain; charset=us-ascii');
  END gunluk_ozet;

  PROCEDURE eski_oturumlari_sil IS
  BEGIN
    DELETE FROM app_oturumlar WHERE bitis < SYSDATE - 1/24;
    izle('temizlik', SQL%ROWCOUNT || ' sessions');
    COMMIT;
  END eski_oturumlari_sil;

  PROCEDURE zamanla IS
  BEGIN
    dbms_scheduler.create_job(
      job_name        => 'APP_OTURUM_TEMIZLIK',
      job_type        => 'PLSQL_BLOCK',
      job_action      => 'BEGIN app_kullanici.eski_oturumlari_sil; END;',
      start_date      => SYSTIMESTAMP,
      repeat_interval => 'FREQ=HOURLY; INTERVAL=1',
      enabled         => TRUE,
      comments        => 'Deletes sessions whose tokens expired an hour ago');
  END zamanla;

  FUNCTION surum RETURN VARCHAR2 IS
  BEGIN
    RETURN '2.4.1 (build 2024/11/05, PL/SQL ' || dbms_db_version.version || '.' || dbms_db_version.release || ')';
  END surum;

  PROCEDURE yukle_ayarlar IS
    l_ayar app_ayarlar%ROWTYPE;
  BEGIN
    SELECT * INTO l_ayar FROM app_ayarlar WHERE anahtar = 'token_omru';
    g_token_omru := TO_NUMBER(l_ayar.deger);
  EXCEPTION
    WHEN NO_DATA_FOUND THEN
      g_token_omru := 3600;
    WHEN VALUE_ERROR THEN
      izle('ayar', 'token_omru is not a number: ' || l_ayar.deger);
  END yukle_ayarlar;

  PROCEDURE sifirla_istegi(p_eposta IN VARCHAR2) IS
    l_kod   VARCHAR2(12) := dbms_random.string('x', 12);
    l_url   VARCHAR2(400);
  BEGIN
    UPDATE app_kullanicilar
       SET sifirlama_ozet = ozetle(l_kod), sifirlama_bitis = SYSDATE + 15 / 1440
     WHERE eposta = LOWER(p_eposta);
    IF SQL%ROWCOUNT = 0 THEN
      RETURN;  -- say nothing about addresses we do not know
    END IF;
    l_url := 'https://app.example.com/reset/' || l_kod;
    utl_mail.send(sender     => 'noreply@example.com',
                  recipients => p_eposta,
                  subject    => 'Password reset',
                  message    => 'Open ' || l_url || ' within 15 minutes.',
                  mime_type  => 'text/plain');
    izle('sifirlama', p_eposta);
  END sifirla_istegi;

  PROCEDURE sifirla(p_kod IN VARCHAR2, p_password IN VARCHAR2) IS
    l_tuz RAW(16) := dbms_crypto.randombytes(16);
  BEGIN
    IF NOT gecerli_mi(p_password) THEN
      raise_application_error(-20001, 'Password must hold at least 12 characters');
    END IF;
    UPDATE app_kullanicilar
       SET tuz = l_tuz,
           password_hash = tuzlu_ozet(p_password, l_tuz),
           sifirlama_ozet = NULL
     WHERE sifirlama_ozet = ozetle(p_kod)
       AND sifirlama_bitis > SYSDATE;
    IF SQL%ROWCOUNT = 0 THEN
      raise_application_error(-20003, 'The reset link has expired');
    END IF;
  END sifirla;

  PROCEDURE kilitle(p_kullanici IN VARCHAR2, p_neden IN VARCHAR2 DEFAULT 'too many failed sign-ins') IS
  BEGIN
    UPDATE app_kullanicilar SET kilitli = 'E', kilit_nedeni = p_neden WHERE kullanici = LOWER(p_kullanici);
    bildir(p_kullanici => p_kullanici, p_olay => 'locked');
  END kilitle;

  PROCEDURE rapor_baglantisi IS
  BEGIN
    -- The report database is reached through a link created by the DBA; we only check that it answers.
    FOR r IN (SELECT 1 FROM dual@rpt_link) LOOP
      NULL;
    END LOOP;
  EXCEPTION
    WHEN OTHERS THEN
      izle('rapor', 'link rpt_link: ' || SQLERRM);
  END rapor_baglantisi;

BEGIN
  yukle_ayarlar;
END app_kullanici;
