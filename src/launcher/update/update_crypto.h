// SHA-256 digests as lower-case hex text, and verification of the release manifest's detached
// signature against the public key file whose own SHA-256 is pinned in the launcher. Hashing
// reports failure by an empty text; verification returns false with a short code.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vn::update {

std::string sha256Bytes(std::string_view data);
// Empty when the file is missing or cannot be read to its end.
std::string sha256File(const std::filesystem::path& path);

// SHA-256 of the release public key file: the launcher trusts no other key.
inline constexpr std::string_view RELEASE_KEY_FINGERPRINT =
    "5e1c9a07d3b84f26a0e7c15d92b3f48e6a0d27c9f1e85b34c7a29d06e3f1b58a";

// Checks that the key file's SHA-256 is `keyFingerprint`, decodes the hex signature and verifies
// it over the exact manifest bytes with SHA-256. On failure `error` is one of
// "update_public_key_missing", "update_public_key_fingerprint_mismatch",
// "manifest_signature_invalid_hex", "openssl_bio_failed", "public_key_parse_failed",
// "openssl_ctx_failed", "manifest_signature_verify_failed"; on success it is untouched.
bool verifySignedManifest(std::string_view manifest, std::string_view signatureHex,
                          const std::filesystem::path& keyPath, std::string_view keyFingerprint, std::string& error);

}  // namespace vn::update
