/*
 * Checks the SHA-256 helpers and the signature check on update manifests. Digests are compared
 * with published answers first, and the file version is then compared with the in-memory one. The
 * signature tests share a fixture that makes a fresh key, writes its public half to a file and
 * pins that file's digest. Each test then alters one input, and the expected error shows which
 * step refused it.
 */
#include "launcher/update/update_crypto.h"

#include "release_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vn::update::sha256Bytes;
using vn::update::sha256File;
using vn::update::verifySignedManifest;

struct DigestCase {
    std::string input;
    const char* digest;
};

// Known answers of FIPS 180-4 (with its two-block message) and the empty message.
const DigestCase kDigests[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
};

TEST(UpdateCrypto, DigestsMatchKnownAnswersInLowerCaseHex) {
    vn::test::TempDir dir;
    for (const DigestCase& c : kDigests) {
        EXPECT_EQ(sha256Bytes(c.input), c.digest) << "'" << c.input << "'";
        vn::test::writeFile(dir / "f.bin", c.input);
        EXPECT_EQ(sha256File(dir / "f.bin"), c.digest) << "'" << c.input << "'";
    }
}

TEST(UpdateCrypto, FileDigestStreamsAcrossBlockBoundaries) {
    vn::test::TempDir dir;
    // One byte below, at and above 65536, and a size spanning several such blocks. A byte lost or
    // read twice at a boundary would change the digest.
    for (const std::size_t size : {65535u, 65536u, 65537u, 200000u}) {
        std::string content(size, '\0');
        for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>((i * 131u) & 0xff);
        vn::test::writeFile(dir / "big.bin", content);
        EXPECT_EQ(sha256File(dir / "big.bin"), sha256Bytes(content)) << size;
    }
}

TEST(UpdateCrypto, UnreadableFilesHaveNoDigest) {
    vn::test::TempDir dir;
    // Failure is an empty string, which differs from the e3b0... digest of an empty file.
    EXPECT_EQ(sha256File(dir / "missing"), "");
    // A folder opens but cannot be read: that is a failure, not the digest of no bytes.
    std::filesystem::create_directories(dir / "folder");
    EXPECT_EQ(sha256File(dir / "folder"), "");
}

// Members are initialised in the order they are declared: pin needs signer, and keyPath needs dir,
// so keep them in this order.
struct UpdateSignature : ::testing::Test {
    vn::test::TempDir dir;
    vn::test::TestSigningKey signer;
    std::string pin = sha256Bytes(signer.publicPem);
    std::string manifest = "{\"version\": \"1.2.0\"}\n";
    std::filesystem::path keyPath = dir / "update_public_key.pem";

    void SetUp() override { vn::test::writeFile(keyPath, signer.publicPem); }

    std::string verify(const std::string& text, const std::string& signature) {
        // The marker text shows whether error was written: success must leave it alone and failure
        // must replace it. Callers can then compare one string for both outcomes.
        std::string error = "untouched";
        const bool ok = verifySignedManifest(text, signature, keyPath, pin, error);
        EXPECT_EQ(ok, error == "untouched") << error;
        return error;
    }
};

TEST_F(UpdateSignature, AcceptsTheSignatureInEitherHexCase) {
    const std::string signature = signer.signHex(manifest);
    EXPECT_EQ(verify(manifest, signature), "untouched");
    std::string upper = signature;
    // The cast to unsigned char matters because toupper is undefined for negative char values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(verify(manifest, upper), "untouched");
}

TEST_F(UpdateSignature, RejectsAnyChangeToTheSignedBytes) {
    const std::string signature = signer.signHex(manifest);
    EXPECT_EQ(verify(manifest + " ", signature), "manifest_signature_verify_failed");
    std::string changed = manifest;
    // Same length, one byte different: index 12 is the quote that opens the version value. The
    // result is still a signature failure, since the bytes are checked and not parsed.
    changed[12] = '3';
    EXPECT_EQ(verify(changed, signature), "manifest_signature_verify_failed");
    // A well-formed signature over the right text, but from a key that is not the one on file.
    vn::test::TestSigningKey other;
    EXPECT_EQ(verify(manifest, other.signHex(manifest)), "manifest_signature_verify_failed");
}

TEST_F(UpdateSignature, RejectsMalformedSignatureText) {
    const std::string signature = signer.signHex(manifest);
    // Whitespace is not trimmed here, so the newline that ReleaseWorld::publish puts after a
    // signature has to be removed before this call. The "zz" row has an even length of 12, so it
    // fails on its digits; the last row fails on its odd length.
    const std::string cases[] = {"", "a", signature + "\n", signature + " ", signature.substr(0, 10) + "zz",
                                 signature + "0"};
    for (const std::string& text : cases) {
        EXPECT_EQ(verify(manifest, text), "manifest_signature_invalid_hex") << "'" << text << "'";
    }
}

TEST_F(UpdateSignature, KeyFileProblemsAreReportedBeforeTheSignature) {
    std::filesystem::remove(keyPath);
    // "zz" is not valid hex, so getting a key error instead shows that the key file is checked
    // first.
    EXPECT_EQ(verify(manifest, "zz"), "update_public_key_missing");
    vn::test::writeFile(keyPath, "");
    EXPECT_EQ(verify(manifest, "zz"), "update_public_key_missing");
    std::filesystem::remove(keyPath);
    std::filesystem::create_directories(keyPath);  // a folder is no key either (and must not throw)
    EXPECT_EQ(verify(manifest, "zz"), "update_public_key_missing");
    std::filesystem::remove(keyPath);

    // The same key with Windows line endings no longer matches the pinned bytes.
    std::string crlf;
    for (const char c : signer.publicPem) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    vn::test::writeFile(keyPath, crlf);
    // The fingerprint covers the file's raw bytes, so a change of line endings alone is enough to
    // refuse the key.
    EXPECT_EQ(verify(manifest, "zz"), "update_public_key_fingerprint_mismatch");

    // A pinned file that holds no key at all.
    const std::string garbage = "not a key\n";
    vn::test::writeFile(keyPath, garbage);
    // Pinning the garbage gets it past the fingerprint check, so the parsing step is the one that
    // fails.
    pin = sha256Bytes(garbage);
    EXPECT_EQ(verify(manifest, signer.signHex(manifest)), "public_key_parse_failed");
}

TEST_F(UpdateSignature, TheReleasePinTrustsNoOtherKey) {
    // A well-signed manifest with a key of our own, checked against the release key's fingerprint.
    pin = std::string(vn::update::RELEASE_KEY_FINGERPRINT);
    EXPECT_EQ(verify(manifest, signer.signHex(manifest)), "update_public_key_fingerprint_mismatch");
}

}  // namespace
