/*
 * Runs one blocking libcurl transfer per call; a write callback sends the received bytes to a
 * string or to a file. Both kinds of request take their common options from one helper, then
 * perform, release the handle and turn a bad result into libcurl's own message. The failure table
 * later matches that message word for word to find a short code, so the text has to reach it
 * unchanged.
 */
#include "launcher/update/update_net.h"

#include <curl/curl.h>

#include <fstream>
#include <system_error>

namespace vn::update {
namespace {

// A null handle is turned away here, before any option is set, so the callers need no test of
// their own. The caller keeps ownership of the handle and cleans it up after the transfer.
bool setupCurl(CURL* handle, const std::string& url, std::string& error) {
    if (!handle) {
        error = "curl_init_failed";
        return false;
    }
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    // A sixth redirect ends the transfer with CURLE_TOO_MANY_REDIRECTS, which transferFailureCode
    // turns into "update_server_redirect_loop".
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, 6L);
    // Limits the whole transfer in seconds, connecting and body included, not just a stall.
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, 180L);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "VantrelLauncher/1.0.3");
    // Without this a 404 page would count as a success and its text would be handed on as the
    // manifest or the file. With it a status of 400 or above fails the transfer.
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the requested host; the peer check alone
    // would accept a valid certificate issued for another one.
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    return true;
}

// libcurl may deliver one body in many blocks, so each call appends. Returning anything but the
// byte count would abort the transfer.
size_t writeString(char* data, size_t size, size_t count, void* target) {
    const size_t bytes = size * count;
    static_cast<std::string*>(target)->append(data, bytes);
    return bytes;
}

// Returning 0 for a block that could not be written makes libcurl stop with CURLE_WRITE_ERROR, so
// a full disk can end the download early.
size_t writeFile(char* data, size_t size, size_t count, void* target) {
    auto& out = *static_cast<std::ofstream*>(target);
    const size_t bytes = size * count;
    out.write(data, static_cast<std::streamsize>(bytes));
    return out.good() ? bytes : 0;
}

int curlProgress(void* data, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t, curl_off_t) {
    auto* progress = static_cast<DownloadProgress*>(data);
    if (progress && *progress) {
        (*progress)(static_cast<std::uint64_t>(downloadNow), static_cast<std::uint64_t>(downloadTotal));
    }
    // Any nonzero value would make libcurl abort the transfer.
    return 0;
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

bool httpGet(const std::string& url, std::string& body, std::string& error) {
    body.clear();
    CURL* handle = curl_easy_init();
    if (!setupCurl(handle, url, error)) return false;
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, writeString);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    const CURLcode result = curl_easy_perform(handle);
    curl_easy_cleanup(handle);
    if (result != CURLE_OK) {
        error = curl_easy_strerror(result);
        return false;
    }
    return true;
}

bool httpDownload(const std::string& url, const std::filesystem::path& destination,
                  DownloadProgress progress, std::string& error) {
    std::error_code ignored;
    if (destination.has_parent_path()) std::filesystem::create_directories(destination.parent_path(), ignored);
    std::ofstream out(destination, std::ios::binary | std::ios::trunc);
    if (!out.good()) {
        error = "download_destination_unwritable";
        return false;
    }
    CURL* handle = curl_easy_init();
    if (!setupCurl(handle, url, error)) return false;
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, writeFile);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &out);
    // libcurl leaves progress reporting off by default; without this line curlProgress would never
    // be called.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, curlProgress);
    // Passes the address of this function's own parameter, which stays valid because
    // curl_easy_perform returns only after the last callback.
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &progress);
    const CURLcode result = curl_easy_perform(handle);
    curl_easy_cleanup(handle);
    out.close();
    if (result != CURLE_OK) {
        error = curl_easy_strerror(result);
        std::filesystem::remove(destination, ignored);
        return false;
    }
    return true;
}

// For example "base/" with "/part" and "base" with "part" both give "base/part". The empty tests
// come first because back() and front() need at least one character.
std::string joinUrl(const std::string& base, const std::string& part) {
    if (startsWith(part, "http://") || startsWith(part, "https://")) return part;
    if (base.empty()) return part;
    if (part.empty()) return base;
    const bool baseSlash = base.back() == '/';
    const bool partSlash = part.front() == '/';
    if (baseSlash && partSlash) return base + part.substr(1);
    if (!baseSlash && !partSlash) return base + "/" + part;
    return base + part;
}

// Works back from text because callers receive only the error string, not the CURLcode. Codes made
// in this program, such as "download_destination_unwritable", match no row and give an empty
// result.
std::string transferFailureCode(const std::string& errorText) {
    struct Kind {
        CURLcode result;
        const char* code;
    };
    static const Kind kinds[] = {
        {CURLE_COULDNT_RESOLVE_HOST, "update_server_address_unknown"},
        {CURLE_COULDNT_RESOLVE_PROXY, "update_server_address_unknown"},
        {CURLE_URL_MALFORMAT, "update_server_address_invalid"},
        {CURLE_UNSUPPORTED_PROTOCOL, "update_server_address_invalid"},
        {CURLE_COULDNT_CONNECT, "update_server_unreachable"},
        {CURLE_OPERATION_TIMEDOUT, "update_server_timeout"},
        {CURLE_HTTP_RETURNED_ERROR, "update_server_refused"},
        {CURLE_TOO_MANY_REDIRECTS, "update_server_redirect_loop"},
        {CURLE_SSL_CONNECT_ERROR, "update_server_not_trusted"},
        {CURLE_PEER_FAILED_VERIFICATION, "update_server_not_trusted"},
        {CURLE_SSL_CACERT_BADFILE, "update_server_not_trusted"},
        {CURLE_SSL_CERTPROBLEM, "update_server_not_trusted"},
        {CURLE_GOT_NOTHING, "update_server_no_answer"},
        {CURLE_RECV_ERROR, "update_server_connection_lost"},
        {CURLE_SEND_ERROR, "update_server_connection_lost"},
        {CURLE_PARTIAL_FILE, "update_server_connection_lost"},
        {CURLE_WRITE_ERROR, "download_write_failed"},
    };
    for (const Kind& kind : kinds) {
        // Asking the linked libcurl for each text keeps the comparison right when its wording
        // changes between releases.
        if (errorText == curl_easy_strerror(kind.result)) return kind.code;
    }
    return {};
}

}  // namespace vn::update
