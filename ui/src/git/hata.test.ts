import { beforeEach, describe, expect, it } from "vitest";
import { ayarlariGuncelle, VARSAYILAN } from "../ayarlar";
import { arayuzMetin } from "../dil/metin";
import { fetchHatasiMetni, gitHataSatiri, gitHatasi, pullSonucMetni } from "./hata";

beforeEach(() => ayarlariGuncelle({ ...VARSAYILAN, dil: "en" }));

const NET = "; class=Net (12)";
const AUTH = "; class=Net (12); code=Auth (-16)";

describe("Git error presentation", () => {
  it.each([
    // A known prefix anywhere, class and code parts gone from the detail.
    ["git-e-kimlik:too many redirects or authentication replays" + AUTH, "kimlik", "too many redirects or authentication replays"],
    ["Error: push: git-e-ag:failed to connect to host: Connection refused" + NET, "ag", "failed to connect to host: Connection refused"],
    ["git-e-sir-yok:no password/token stored for user 'ali'", "sir-yok", "no password/token stored for user 'ali'"],
    ["git-e-push-red:refs/heads/main: pre-receive hook declined", "push-red", "refs/heads/main: pre-receive hook declined"],
    ["git-e-kilitli:failed to lock file '/r/.git/index.lock' for writing; class=Os (2); code=Locked (-14)", "kilitli", "failed to lock file '/r/.git/index.lock' for writing"],
    ["git-e-cakisma:1 conflict prevents checkout; class=Checkout (20); code=Conflict (-13)", "cakisma", "1 conflict prevents checkout"],
  ])("%s → %s", (metin, tur, ayrinti) => {
    const h = gitHatasi(metin);
    expect(h.tur).toBe(tur);
    expect(h.mesaj).toBe(arayuzMetin(`git.hata-${tur === "ag" ? "uzak-erisilemez" : tur}`));
    expect(h.ayrinti).toBe(ayrinti);
    expect(h.eylem).toBeNull();
  });

  it("a remote that is ahead offers Pull", () => {
    const h = gitHatasi("git-e-push-geride:cannot push non-fastforwardable reference; class=Reference (4); code=NotFastForward (-11)");
    expect([h.tur, h.eylem, h.mesaj]).toEqual(["push-geride", "pull", arayuzMetin("git.hata-push-geride")]);
    // The same library message without the prefix is recognised by its code.
    expect(gitHatasi("cannot push non-fastforwardable reference; class=Reference (4); code=NotFastForward (-11)").eylem).toBe("pull");
  });

  it.each([
    ["git-e-anahtar-yok:Failed to authenticate SSH session: Unable to open private key file: /home/a/.ssh/id_x", "/home/a/.ssh/id_x"],
    ["git-e-anahtar-yok:/home/a/.ssh/id_y", "/home/a/.ssh/id_y"],
    ["git-e-anahtar-yok:unable to open private key file", "—"],
    ["git-e-dal-adi:the given reference name 'refs/heads/a..b' is not valid; class=Reference (4); code=InvalidSpec (-12)", "a..b"],
    ["git-e-dal-var:failed to write reference 'refs/heads/dev': a reference with that name already exists.; class=Reference (4); code=Exists (-4)", "dev"],
    ["git-e-dal-var:branch 'ozellik' exists", "ozellik"],
    ["git-e-dal-var:exists", "—"],
  ])("the placeholder of %s is %s", (metin, deger) => {
    expect(gitHatasi(metin).mesaj).toContain(deger);
  });

  it("an unknown kind falls through to the later rules", () => {
    expect(gitHatasi("git-e-yeni-tur:something new").mesaj).toBe("git-e-yeni-tur:something new");
  });

  it.each([
    ["en", "not connected: PROD (closed)", "PROD"],
    ["en", "not connected: DEV", "DEV"],
    ["tr", "bağlantı yok: PROD (kapatıldı)", "PROD"],
    ["tr", "not connected: DEV", "DEV"],
    ["en", "bağlantı yok: TEST", "TEST"],
  ])("(%s) %s is a closed connection", (dil, metin, ad) => {
    ayarlariGuncelle({ dil: dil as "en" | "tr" });
    const h = gitHatasi(metin);
    expect(h.tur).toBe("baglanti-kapali");
    expect(h.mesaj).toBe(arayuzMetin("git.hata-baglanti-kapali", ad));
  });

  it("a longer text that merely starts like the connection text is not one", () => {
    expect(gitHatasi("sync failed: not connected: DEV").tur).toBeNull();
  });

  it.each([
    ["failed to resolve path '/srv/repo': No such file or directory; class=Os (2); code=NotFound (-3)", "klasor-yok", "/srv/repo"],
    ["could not find repository at '/srv/bos'; class=Repository (6); code=NotFound (-3)", "depo-yok", "/srv/bos"],
    ["git-klasor-yok:/srv/yok", "klasor-yok", "/srv/yok"],
    ["git-depo-yok:/srv/dosya", "depo-yok", "/srv/dosya"],
    ["git-dal-bos:main", "dal-bos", "main"],
    ["reference 'refs/heads/gelistir' not found; class=Reference (4); code=NotFound (-3)", "dal-bos", "gelistir"],
    ["reference 'HEAD' points nowhere; code=UnbornBranch (-9)", "dal-bos", "HEAD"],
  ])("%s → %s with %s", (metin, tur, deger) => {
    const h = gitHatasi(metin);
    expect(h.tur).toBe(tur);
    expect(h.mesaj).toBe(arayuzMetin(`git.hata-${tur}`, deger));
  });

  it("a path that failed to resolve for another reason is not a missing folder", () => {
    expect(gitHatasi("failed to resolve path '/srv/repo': Permission denied; class=Os (2)").tur).not.toBe("klasor-yok");
  });

  it("a linked worktree's branch keeps the text as detail", () => {
    const t = "cannot force update branch 'main' as it is the current HEAD of a linked repository.; class=Reference (4)";
    const h = gitHatasi(t);
    expect([h.tur, h.mesaj, h.ayrinti]).toEqual(["worktree", arayuzMetin("git.hata-worktree"), t.replace("; class=Reference (4)", "")]);
  });

  it.each([
    ["Failed to resolve address for example.invalid: Name or service not known" + NET, "ag"],
    ["unexpected http status code: 404; class=Http (34)", "uzak-depo-yok"],
    ["unexpected http status code: 403; class=Http (34)", "kimlik"],
    ["authentication required but no callback set" + AUTH, "kimlik"],
    ["invalid or unknown remote ssh hostkey; class=Ssh (23)", "host-anahtari"],
    ["Unable to exchange encryption keys; class=Ssh (23)", "ssh-algoritma"],
    ["the given reference name 'refs/heads/x y' is not valid; class=Reference (4)", "dal-adi"],
  ])("a library message without a prefix: %s → %s", (metin, tur) => {
    expect(gitHatasi(metin).tur).toBe(tur);
    expect(gitHatasi(metin).ayrinti).toBe(metin.replace(/; class=.*$/, ""));
  });

  it("the rest: an unknown text with a class part is a failed Git operation, one without is shown as it is", () => {
    const h = gitHatasi("object not found - no match for id (abc); class=Odb (9); code=NotFound (-3)");
    expect([h.tur, h.mesaj, h.ayrinti]).toEqual(["bilinmeyen", arayuzMetin("git.hata-bilinmeyen"), "object not found - no match for id (abc)"]);
    expect(gitHatasi(new Error("git projesi bulunamadı: X"))).toEqual({ mesaj: "git projesi bulunamadı: X", ayrinti: null, tur: null, eylem: null });
    expect(gitHatasi("  commit için en az bir dosya seçilmeli\u001fiç ayrıntı ").mesaj).toBe("commit için en az bir dosya seçilmeli");
  });

  it("the message panel's line carries the detail; a fetch error without a kind says the remote was not reached", () => {
    expect(gitHataSatiri(gitHatasi("git-e-kimlik:denied"))).toBe(`${arayuzMetin("git.hata-kimlik")} (Details: denied)`);
    expect(fetchHatasiMetni("git-e-ag:timed out").mesaj).toBe(arayuzMetin("git.hata-uzak-erisilemez"));
    expect(fetchHatasiMetni("remote said no").mesaj).toBe(arayuzMetin("kaynak.git-fetch-hata", "remote said no"));
  });
});

describe("pull outcome", () => {
  it.each([
    ["en", { degisti: true, mesaj: "fast-forward tamamlandı" }, "Pulled: fast-forward done"],
    ["tr", { degisti: true, mesaj: "fast-forward tamamlandı" }, "Pull yapıldı: fast-forward tamamlandı"],
    ["en", { degisti: false, mesaj: "zaten güncel" }, "Already up to date."],
    ["tr", { degisti: false, mesaj: "zaten güncel" }, "Zaten güncel."],
    ["en", { degisti: true, mesaj: "something else" }, "Pulled: something else"],
    ["en", null, "Already up to date."],
  ] as const)("%s %j", (dil, r, beklenen) => {
    ayarlariGuncelle({ ...VARSAYILAN, dil });
    expect(pullSonucMetni(r)).toBe(beklenen);
  });
});
