// The Ed25519 check of the update information, against keys made in the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Ed25519Verifier.h"
#include "support/ed25519_test_key.h"

namespace kesp {
namespace {

// The two keys are made independently, so a signature from one must fail under the other; then the
// text and the signature are each altered by one character.
TEST(Ed25519Verifier, AcceptsOnlyTheSignersKeyAndTheSignedText) {
    const testing::TestSigningKey signer;
    const testing::TestSigningKey other;
    const std::string message = "KESP update\n4604\nkesp4604.deb\n42\n";
    const std::string sig = signer.Sign(message);

    EXPECT_EQ(VerifyEd25519(signer.PublicKeyBase64(), message, sig), SignatureCheck::Valid);
    EXPECT_EQ(VerifyEd25519(other.PublicKeyBase64(), message, sig), SignatureCheck::BadSignature);
    std::string changed = message;
    changed[14] = '5';  // 4605
    EXPECT_EQ(VerifyEd25519(signer.PublicKeyBase64(), changed, sig), SignatureCheck::BadSignature);
    std::string flipped = sig;
    // The tenth character becomes 'B' if it was 'A' and 'A' otherwise, so the signature always
    // changes.
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    EXPECT_EQ(VerifyEd25519(signer.PublicKeyBase64(), message, flipped), SignatureCheck::BadSignature);
    // A signature that does not decode, or only its first 40 characters, counts as a bad
    // signature, not a bad key.
    EXPECT_EQ(VerifyEd25519(signer.PublicKeyBase64(), message, "not base64!"), SignatureCheck::BadSignature);
    EXPECT_EQ(VerifyEd25519(signer.PublicKeyBase64(), message, sig.substr(0, 40)), SignatureCheck::BadSignature);
}

TEST(Ed25519Verifier, RefusesAKeyThatIsNotA32ByteBase64Key) {
    const testing::TestSigningKey signer;
    const std::string sig = signer.Sign("x");
    // Each key fails in its own way: empty, characters outside base64, too few bytes, and a valid
    // key with extra bytes appended.
    for (const std::string& key : std::vector<std::string>{"", "@@@@", "AAAA", signer.PublicKeyBase64() + "AAAA"})
        EXPECT_EQ(VerifyEd25519(key, "x", sig), SignatureCheck::BadKey) << key;
    // The built-in key is a usable key; an empty setting means it.
    EXPECT_EQ(VerifyEd25519(DefaultUpdatePublicKey, "x", sig), SignatureCheck::BadSignature);
    // An empty setting maps to the built-in key; any other value is returned as given.
    EXPECT_EQ(UpdatePublicKeyOf(""), DefaultUpdatePublicKey);
    EXPECT_EQ(UpdatePublicKeyOf(signer.PublicKeyBase64()), signer.PublicKeyBase64());
}

}  // namespace
}  // namespace kesp
