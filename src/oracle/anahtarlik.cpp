/*
 * Keeps account passwords in the Secret Service through libsecret's blocking calls. `kaydet`, `al`
 * and `sil` address an item by the same schema and the same service and account pair, so what one
 * stores the others find. The class has no fields of its own, and failures come back as text.
 */
#include "oracle/anahtarlik.h"

#include <string>

#include <libsecret/secret.h>

#include "oracle/baglantilar.h"

namespace anahtarlik {

namespace {

const SecretSchema* sema() {
  static const SecretSchema s = {
      SEMA,
      SECRET_SCHEMA_NONE,
      {
          {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &s;
}

// The store's reason as text; frees the error.
std::string neden(GError* e, const char* yedek) {
  std::string s = e && e->message ? e->message : yedek;
  if (e) g_error_free(e);
  return s;
}

class GizliServis final : public baglantilar::SifreDeposu {
 public:
  Sonuc<void> kaydet(const baglantilar::Giris& g, std::string_view sifre) override {
    // Binary form, so a password holding a NUL character is kept whole.
    SecretValue* v = secret_value_new(sifre.data(), static_cast<gssize>(sifre.size()), "text/plain");
    std::string etiket = "Tallowbracken: " + g.hesap;
    GError* e = nullptr;
    gboolean tamam = secret_password_store_binary_sync(sema(), SECRET_COLLECTION_DEFAULT, etiket.c_str(), v,
                                                       nullptr, &e, "service", g.servis.c_str(), "account",
                                                       g.hesap.c_str(), nullptr);
    // The store call is synchronous, so this reference can go before the result is looked at, and
    // both outcomes release it.
    secret_value_unref(v);
    if (!tamam) return hata(neden(e, "the item could not be stored"));
    if (e) g_error_free(e);
    return {};
  }

  Sonuc<std::string> al(const baglantilar::Giris& g) override {
    GError* e = nullptr;
    SecretValue* v = secret_password_lookup_binary_sync(sema(), nullptr, &e, "service", g.servis.c_str(),
                                                        "account", g.hesap.c_str(), nullptr);
    // Null without an error means that no item matched, so a missing password is a failure and not
    // an empty string.
    if (!v) return hata(neden(e, "no matching item"));
    if (e) g_error_free(e);
    gsize n = 0;
    const gchar* p = secret_value_get(v, &n);
    // The bytes belong to `v`, so they are copied before the unref; copying by length keeps an
    // embedded NUL.
    std::string s(p ? p : "", p ? n : 0);
    secret_value_unref(v);
    return s;
  }

  Sonuc<void> sil(const baglantilar::Giris& g) override {
    GError* e = nullptr;
    gboolean silindi = secret_password_clear_sync(sema(), nullptr, &e, "service", g.servis.c_str(), "account",
                                                  g.hesap.c_str(), nullptr);
    // A false result covers both a failed call and nothing to delete, so the error is tested first
    // to tell them apart.
    if (e) return hata(neden(e, ""));
    if (!silindi) return hata("no matching item");
    return {};
  }
};

}  // namespace

std::shared_ptr<baglantilar::SifreDeposu> gizli_servis() { return std::make_shared<GizliServis>(); }

}  // namespace anahtarlik
