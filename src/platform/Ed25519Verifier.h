// Checking Ed25519 signatures with OpenSSL: the update information of the update server is
// signed with the maker's private key and checked against the public key of the settings.
#pragma once

#include <string>
#include <string_view>

namespace kesp {

// The public key the program trusts when the settings name none: base64 of the 32-byte raw
// Ed25519 public key (the form of the setting [Settings] UpdatePublicKey).
inline constexpr const char* DefaultUpdatePublicKey = "C/9paEPY4K8VZ5dosTCQQF6DgfJWMGucgdIga1nQGh0=";

enum class SignatureCheck {
    Valid,
    BadKey,       // the key text is not base64 of 32 bytes, or not a usable Ed25519 key
    BadSignature  // the signature text is not base64 of 64 bytes, or it does not match
};

// Checks `signatureBase64` over `message` against `publicKeyBase64`.
SignatureCheck VerifyEd25519(std::string_view publicKeyBase64, std::string_view message,
                             std::string_view signatureBase64);

// The key the update check uses: the setting's text when it is set, else the default key.
std::string UpdatePublicKeyOf(const std::string& setting);

}  // namespace kesp
