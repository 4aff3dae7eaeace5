// A fresh Ed25519 key pair made with OpenSSL for one test, and the signed version file of the
// update server made with it.
#pragma once

#include <openssl/evp.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "forms/update_check.h"

namespace kesp::testing {

class TestSigningKey {
public:
    TestSigningKey() {
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr),
                                                                        EVP_PKEY_CTX_free);
        EVP_PKEY* key = nullptr;
        if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &key) != 1)
            throw std::runtime_error("no Ed25519 key");
        key_.reset(key);
    }

    // Base64 of the 32 raw bytes of the public key.
    std::string PublicKeyBase64() const {
        unsigned char raw[32];
        std::size_t size = sizeof raw;
        EVP_PKEY_get_raw_public_key(key_.get(), raw, &size);
        return QByteArray(reinterpret_cast<const char*>(raw), static_cast<qsizetype>(size)).toBase64().toStdString();
    }

    // Base64 of the signature of `message`.
    std::string Sign(std::string_view message) const {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        unsigned char sig[64];
        std::size_t size = sizeof sig;
        if (EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key_.get()) != 1 ||
            EVP_DigestSign(ctx.get(), sig, &size, reinterpret_cast<const unsigned char*>(message.data()),
                           message.size()) != 1)
            throw std::runtime_error("signing failed");
        return QByteArray(reinterpret_cast<const char*>(sig), static_cast<qsizetype>(size)).toBase64().toStdString();
    }

private:
    struct Free {
        void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
    };
    std::unique_ptr<EVP_PKEY, Free> key_;
};

// The signed line of a setup file with the given bytes.
inline SetupFileInfo SignedSetup(const TestSigningKey& key, const std::string& version, const std::string& fileName,
                                 const QByteArray& bytes) {
    SetupFileInfo s;
    s.version = version;
    s.fileName = fileName;
    s.size = static_cast<std::uint64_t>(bytes.size());
    s.sha256 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
    s.signature = key.Sign(SignedMessage(s));
    return s;
}

// The version file's text for a signed line.
inline QByteArray VersionFileText(const SetupFileInfo& s) {
    return QByteArray::fromStdString(s.version + "," + s.fileName + ";" + std::to_string(s.size) + ";" + s.sha256 +
                                     ";" + s.signature + "\r\n");
}

}  // namespace kesp::testing
