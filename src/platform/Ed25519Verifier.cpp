/*
 * Checks an Ed25519 signature with OpenSSL's one-shot verify: both base64 texts are strictly
 * decoded to exact lengths, the key becomes an EVP_PKEY, and a new context verifies the message
 * directly. RAII deleters free both OpenSSL objects on every return path.
 */
#include "platform/Ed25519Verifier.h"

#include <openssl/evp.h>

#include <QByteArray>
#include <memory>

namespace kesp {

namespace {

// Strict base64: an invalid character or a wrong length gives an empty array.
QByteArray DecodeBase64(std::string_view text, int expectedSize) {
    const auto result = QByteArray::fromBase64Encoding(QByteArray(text.data(), static_cast<qsizetype>(text.size())),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    // A decoding error or any length other than the expected one (32 for the key, 64 for the
    // signature) yields an empty array, which callers read as failure.
    if (!result || result.decoded.size() != expectedSize) return {};
    return result.decoded;
}

struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

}  // namespace

SignatureCheck VerifyEd25519(std::string_view publicKeyBase64, std::string_view message,
                             std::string_view signatureBase64) {
    const QByteArray key = DecodeBase64(publicKeyBase64, 32);
    if (key.isEmpty()) return SignatureCheck::BadKey;
    std::unique_ptr<EVP_PKEY, PkeyFree> pkey(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(key.constData()), 32));
    if (!pkey) return SignatureCheck::BadKey;
    const QByteArray signature = DecodeBase64(signatureBase64, 64);
    if (signature.isEmpty()) return SignatureCheck::BadSignature;
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    // Ed25519 takes no separate digest, so the digest argument is null; a failed context or init
    // is reported as a bad key.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return SignatureCheck::BadKey;
    const int ok = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                                    static_cast<std::size_t>(signature.size()),
                                    reinterpret_cast<const unsigned char*>(message.data()), message.size());
    // EVP_DigestVerify returns 1 only on a match; 0 and negative error codes both count as a bad
    // signature.
    return ok == 1 ? SignatureCheck::Valid : SignatureCheck::BadSignature;
}

std::string UpdatePublicKeyOf(const std::string& setting) {
    return setting.empty() ? std::string(DefaultUpdatePublicKey) : setting;
}

}  // namespace kesp
