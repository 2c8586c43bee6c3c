#pragma once
// The signature check of the update package: a detached Ed25519 signature over the package bytes.

#include "settings/update/UpdateStatus.h"

#include <cstddef>
#include <string_view>

namespace tallivor {

// Length of a detached package signature: the 64 raw bytes of an Ed25519 signature, nothing around them.
inline constexpr std::size_t kPackageSignatureBytes = 64;

// Checks that signature (64 raw bytes) is an Ed25519 signature of package under publicKey, the Base64 text of
// the key's 32 raw bytes. Fails for a malformed key or signature as for a wrong one.
UpdateStatus VerifyPackageSignature(std::string_view package, std::string_view signature,
                                    std::string_view publicKey);

} // namespace tallivor
