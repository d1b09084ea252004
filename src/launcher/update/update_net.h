// Blocking HTTP(S) GETs against the update server with libcurl: a text into memory (manifest
// and signature) and a file streamed to disk with progress. Each request uses its own handle.
// Failure returns false with a short code or libcurl's own description of the result.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace vn::update {

// (bytes received so far, total announced; 0 while the server has announced no length)
using DownloadProgress = std::function<void(std::uint64_t, std::uint64_t)>;

// `body` is emptied first and keeps what arrived before a failure.
bool httpGet(const std::string& url, std::string& body, std::string& error);
// A failed transfer removes the partial file; "download_destination_unwritable" when the file
// cannot be opened, before any traffic.
bool httpDownload(const std::string& url, const std::filesystem::path& destination,
                  DownloadProgress progress, std::string& error);
// Joins a base URL and a relative part with exactly one '/' at the seam (only the one
// character on each side is looked at); an absolute http(s) part stands alone.
std::string joinUrl(const std::string& base, const std::string& part);

// The kind of failure libcurl's description of a failed transfer stands for, as a short code
// ("update_server_unreachable", "update_server_timeout", ...); empty for any other text.
std::string transferFailureCode(const std::string& errorText);

}  // namespace vn::update
