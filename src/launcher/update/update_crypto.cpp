/*
 * Computes SHA-256 digests through OpenSSL and uses them in checking a manifest's signature.
 * verifySignedManifest runs in stages, each needed by the next: read the key file, compare its
 * digest with the expected one, decode the signature, parse the key, verify. The two digest
 * functions share the hex writer and differ in their input, one taking memory and the other
 * reading a file block by block. No state is kept between calls.
 */
#include "launcher/update/update_crypto.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace vn::update {
namespace {

// The high four bits come first, so the byte 0x5e is written as 5e.
std::string hex(const unsigned char* bytes, unsigned int length) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2u);
    for (unsigned int i = 0; i < length; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0x0f];
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Two characters make one byte: a7 becomes 10 * 16 + 7 = 167. A bad digit leaves `bytes` partly
// filled, so the result may be used only after true.
bool decodeHex(std::string_view text, std::vector<unsigned char>& bytes) {
    if (text.empty() || text.size() % 2 != 0) return false;
    bytes.clear();
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hexValue(text[i]);
        const int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return true;
}

struct DigestContextFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextFree>;

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen does not reach
// fclose.
struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string sha256Bytes(std::string_view data) {
    DigestContext ctx(EVP_MD_CTX_new());
    if (!ctx) return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // OpenSSL reports success as 1, and the chain stops at the first step that gives anything
    // else.
    if (EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1 || length != 32) {
        return {};
    }
    return hex(digest, length);
}

std::string sha256File(const std::filesystem::path& path) {
    // stdio rather than a stream: a read error (a folder, a failing disk) must not pass as the
    // end of the file, or a partial digest would be reported as the file's.
    std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "rb"));
    if (!file) return {};
    DigestContext ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return {};
    std::vector<unsigned char> block(65536);
    for (;;) {
        const std::size_t got = std::fread(block.data(), 1, block.size(), file.get());
        if (got > 0 && EVP_DigestUpdate(ctx.get(), block.data(), got) != 1) return {};
        // A short block means the end of the file or a read error, which ferror tells apart below.
        // A file of exactly 65536 bytes takes a second pass that reads nothing.
        if (got < block.size()) break;
    }
    if (std::ferror(file.get())) return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1 || length != 32) return {};
    return hex(digest, length);
}

bool verifySignedManifest(std::string_view manifest, std::string_view signatureHex,
                          const std::filesystem::path& keyPath, std::string_view keyFingerprint, std::string& error) {
    std::string key;
    if (std::unique_ptr<std::FILE, FileClose> file{std::fopen(keyPath.c_str(), "rb")}) {
        char block[4096];
        std::size_t got = 0;
        while ((got = std::fread(block, 1, sizeof block, file.get())) > 0) key.append(block, got);
        if (std::ferror(file.get())) key.clear();  // a folder or a failing read: no key
    }
    if (key.empty()) {
        error = "update_public_key_missing";
        return false;
    }
    // The digest covers the file's raw bytes, so even a changed line ending in the key file is
    // refused. The expected text must be lower-case, as hex() writes it. Comparing first keeps an
    // unexpected key from reaching the PEM reader.
    if (sha256Bytes(key) != keyFingerprint) {
        error = "update_public_key_fingerprint_mismatch";
        return false;
    }
    std::vector<unsigned char> signature;
    if (!decodeHex(signatureHex, signature)) {
        error = "manifest_signature_invalid_hex";
        return false;
    }
    // The memory BIO reads straight from `key` without copying it, so `key` must stay unchanged
    // until BIO_free.
    BIO* bio = BIO_new_mem_buf(key.data(), static_cast<int>(key.size()));
    if (!bio) {
        error = "openssl_bio_failed";
        return false;
    }
    EVP_PKEY* publicKey = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    // The parsed key does not depend on the BIO, so freeing it here serves both outcomes of the
    // parse.
    BIO_free(bio);
    if (!publicKey) {
        error = "public_key_parse_failed";
        return false;
    }
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (!ctx) {
        EVP_PKEY_free(publicKey);
        error = "openssl_ctx_failed";
        return false;
    }
    bool ok = EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, publicKey) == 1;
    ok = ok && EVP_DigestVerifyUpdate(ctx, manifest.data(), manifest.size()) == 1;
    // A wrong signature gives 0 and other errors may give a negative number, which a plain truth
    // test would accept; only 1 counts.
    ok = ok && EVP_DigestVerifyFinal(ctx, signature.data(), signature.size()) == 1;
    // Both objects are released before `ok` is tested, so success and failure need no separate
    // clean-up.
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(publicKey);
    if (!ok) {
        error = "manifest_signature_verify_failed";
        return false;
    }
    return true;
}

}  // namespace vn::update
