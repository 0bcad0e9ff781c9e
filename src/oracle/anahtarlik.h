#pragma once
// The system's credential store on Linux: the Secret Service (libsecret), one item per account under the
// schema "com.ondrevik.tallowbracken" with the attributes "service" and "account". Headless use needs an
// unlocked keyring; a locked or absent one shows up as the store's own error text.
#include <memory>

namespace baglantilar {
class SifreDeposu;
}

namespace anahtarlik {

inline constexpr const char* SEMA = "com.ondrevik.tallowbracken";

// Thread-safe; every call goes to the Secret Service afresh.
std::shared_ptr<baglantilar::SifreDeposu> gizli_servis();

}  // namespace anahtarlik
