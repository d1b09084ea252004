// Endpoint configuration, the libcurl transport and the failure texts of the online client.
#include "online/online_client.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <mutex>

#include <curl/curl.h>

#include "core/app_paths.h"
#include "online/answer_checks.h"
#include "online/json_reader.h"
#include "online/transport_clock.h"
#include "online/transport_thread_guard.h"

namespace vn {
namespace {

constexpr const char* kUserAgent = "Vantrel/0.16.117";
constexpr long kConnectTimeoutMs = 2000;
constexpr const char* kDefaultApiUrl = "http://127.0.0.1/vantrel/api.php";

// libcurl's global set-up is not thread-safe and must come before any transfer: do it once per
// process, whichever thread builds the first client.
void ensureCurlReady() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

size_t writeCb(char* data, size_t size, size_t count, void* answer) {
    const size_t bytes = size * count;
    auto* text = static_cast<std::string*>(answer);
    // Taking less than offered aborts the transfer: a runaway answer never fills the memory.
    if (text->size() + bytes > ONLINE_ANSWER_MAX_BYTES) return 0;
    text->append(data, bytes);
    return bytes;
}

std::string errorFrom(const std::string& answer) {
    const std::string code = jsonString(answer, "error");
    if (code.empty()) return "network_error";
    if (code == "not_enough_scrap") {
        const std::int64_t required = jsonInt(answer, "required", 0);
        if (required <= 0) return "not_enough_scrap";
        const std::int64_t scrap = jsonInt(answer, "scrap", 0);
        const std::int64_t have = scrap < 0 ? 0 : scrap;
        // Both sides are read from the network: subtract without overflowing.
        std::int64_t missing = 0;
        if (scrap < 0 || required > scrap) {
            if (scrap < 0 && required > INT64_MAX + scrap) missing = INT64_MAX;
            else missing = required - scrap;
        }
        return "NEED " + std::to_string(missing) + " MORE SCRAP // COST " + std::to_string(required) +
               " // HAVE " + std::to_string(have);
    }
    // The service says which requirement is missing; without that the code stays, for the words
    // table to put into words with every other code.
    if (code == "base_upgrade_requirements_not_met") {
        const std::string reason = jsonString(answer, "reason");
        if (!reason.empty()) return reason;
    }
    return code;
}

// How often a transfer in progress looks at its owner's abandon hook and at its time limit.
constexpr int kTransferCheckEveryMs = 10;

// Why a transfer ended before libcurl finished it.
enum class TransferCut { none, abandoned, timedOut };

// Runs the transfer, ending it when the owner abandons it or when the client's clock reaches
// endsAtMs. The limit is judged on the client's own clock rather than by libcurl, so a test's clock
// decides when a silent service has taken too long.
CURLcode performWithin(CURL* curl, const OnlineClient& client, const std::function<bool()>& abandon,
                       std::int64_t endsAtMs) {
    CURLM* multi = curl_multi_init();
    if (!multi) return CURLE_OUT_OF_MEMORY;
    curl_multi_add_handle(multi, curl);
    TransferCut cut = TransferCut::none;
    int running = 1;
    while (true) {
        if (curl_multi_perform(multi, &running) != CURLM_OK || running == 0) break;
        if (abandon && abandon()) {
            cut = TransferCut::abandoned;
            break;
        }
        if (client.monotonicNowMs() >= endsAtMs) {
            cut = TransferCut::timedOut;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, kTransferCheckEveryMs, nullptr);
    }
    CURLcode result = CURLE_OK;
    if (cut == TransferCut::abandoned) {
        result = CURLE_ABORTED_BY_CALLBACK;
    } else if (cut == TransferCut::timedOut) {
        result = CURLE_OPERATION_TIMEDOUT;
    } else {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == curl) result = message->data.result;
        }
    }
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    return result;
}

// Shared tail of post and get: run the transfer, then apply the success test.
// Every failure but an answer the service sent (and one too large to take, which it also sent)
// is no answer: the connection refused, reset or closed, the host not found, the time run out.
bool performAndDecide(CURL* curl, curl_slist* headers, OnlineClient& client, std::int64_t endsAtMs,
                      std::string& answer) {
    const CURLcode result = performWithin(curl, client, client.abandonRequest, endsAtMs);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (headers) curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    std::string& lastError = client.lastError;
    client.lastFailure = OnlineFailure::noAnswer;
    if (result == CURLE_ABORTED_BY_CALLBACK) {
        lastError = REQUEST_ABANDONED_ERROR;
        return false;
    }
    if (result == CURLE_WRITE_ERROR) {
        client.lastFailure = OnlineFailure::refused;
        lastError = "answer_too_large";
        return false;
    }
    if (result != CURLE_OK) {
        lastError = curl_easy_strerror(result);
        return false;
    }
    client.lastFailure = OnlineFailure::refused;
    if (status >= 200 && status <= 299 && jsonBool(answer, "ok", false)) {
        // A cut or garbled body can still hold "ok":true; nothing of it may pass for an answer.
        if (!jsonWellFormed(answer)) {
            lastError = "invalid_response";
            return false;
        }
        client.lastFailure = OnlineFailure::none;
        lastError.clear();
        return true;
    }
    lastError = errorFrom(answer);
    return false;
}

// The time limits of one request: the usual ones, cut to what is left before a deadline (0: none).
struct RequestLimits {
    long transferMs = ONLINE_TRANSFER_TIMEOUT_MS;
    long connectMs = kConnectTimeoutMs;
    bool expired = false;  // nothing left: the request is not made
};

RequestLimits limitsBefore(long transferTimeoutMs, std::int64_t deadlineMs, std::int64_t nowMs) {
    RequestLimits limits;
    limits.transferMs = transferTimeoutMs;
    limits.connectMs = std::min(limits.connectMs, limits.transferMs);
    if (deadlineMs == 0) return limits;
    const std::int64_t left = deadlineMs - nowMs;
    if (left <= 0) {
        limits.expired = true;
        return limits;
    }
    limits.transferMs = static_cast<long>(std::min<std::int64_t>(limits.transferMs, left));
    limits.connectMs = std::min(limits.connectMs, limits.transferMs);
    return limits;
}

// A request that is not made at all: its owner gave it up, or its deadline has passed.
// Either way the service never sees it: no answer.
bool refusedBeforeStart(OnlineClient& client, const RequestLimits& limits, std::string& answer) {
    if (client.abandonRequest && client.abandonRequest()) {
        client.lastError = REQUEST_ABANDONED_ERROR;
    } else if (limits.expired) {
        client.lastError = curl_easy_strerror(CURLE_OPERATION_TIMEDOUT);
    } else {
        return false;
    }
    client.lastFailure = OnlineFailure::noAnswer;
    answer.clear();
    return true;
}

// The whole transfer's limit is judged by performWithin on the client's clock; libcurl keeps only
// the connect limit.
void setCommonOptions(CURL* curl, std::string& answer, const RequestLimits& limits) {
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &writeCb);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, static_cast<void*>(&answer));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent);
}

curl_slist* appendAuthHeaders(curl_slist* headers, const std::string& token) {
    headers = curl_slist_append(headers, ("Authorization: Bearer " + token).c_str());
    headers = curl_slist_append(headers, ("X-Vantrel-Token: " + token).c_str());
    return headers;
}

}  // namespace

std::string urlEncode(std::string_view text) {
    ensureCurlReady();
    if (text.size() > static_cast<size_t>(INT_MAX)) return {};
    CURL* curl = curl_easy_init();
    if (!curl) return {};
    std::string encoded;
    if (char* escaped = curl_easy_escape(curl, text.data(), static_cast<int>(text.size()))) {
        encoded = escaped;
        curl_free(escaped);
    }
    curl_easy_cleanup(curl);
    return encoded;
}

OnlineEndpoints configureOnlineEndpoints(const std::filesystem::path& dataDir) {
    OnlineEndpoints endpoints;
    endpoints.apiUrl = environmentValue("VANTREL_API_URL");
    if (endpoints.apiUrl.empty()) endpoints.apiUrl = readFirstLine(dataDir / "online_server.txt");
    if (endpoints.apiUrl.empty()) endpoints.apiUrl = kDefaultApiUrl;

    endpoints.websiteUrl = environmentValue("VANTREL_WEBSITE_URL");
    if (endpoints.websiteUrl.empty()) endpoints.websiteUrl = readFirstLine(dataDir / "online_website.txt");
    if (endpoints.websiteUrl.empty()) {
        endpoints.websiteUrl = endpoints.apiUrl;
        const std::size_t at = endpoints.websiteUrl.rfind("api.php");
        if (at != std::string::npos) endpoints.websiteUrl.replace(at, 7, "index.php");
    }
    return endpoints;
}

OnlineClient::OnlineClient() {
    OnlineEndpoints endpoints = configureOnlineEndpoints(installDir() / "data");
    apiUrl = std::move(endpoints.apiUrl);
    websiteUrl = std::move(endpoints.websiteUrl);
    ensureCurlReady();
}

bool OnlineClient::transportAvailable() const { return true; }

bool OnlineClient::noteSessionRefusal(bool succeeded, bool authenticated) {
    if (!succeeded && authenticated && !token.empty() && lastError == SESSION_REFUSED_ERROR) sessionRefused = true;
    return succeeded;
}

std::int64_t OnlineClient::monotonicNowMs() const {
    if (monotonicMs) return monotonicMs();
    return transportClockNowMs();
}

bool OnlineClient::post(const std::string& route, const std::string& form, std::string& answer, bool authenticate) {
    checkTransportThread(route);
    TransferUnderWay underWay;
    const std::int64_t startedMs = monotonicNowMs();
    const RequestLimits limits = limitsBefore(transferTimeoutMs, requestDeadlineMs, startedMs);
    if (refusedBeforeStart(*this, limits, answer)) return false;
    underWay.endsAt(startedMs + limits.transferMs);
    ensureCurlReady();
    CURL* curl = curl_easy_init();
    if (!curl) {
        lastError = "curl_init_failed";
        lastFailure = OnlineFailure::noAnswer;
        return false;
    }
    answer.clear();
    const std::string url = apiUrl + "?action=" + route;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, form.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(form.size()));
    setCommonOptions(curl, answer, limits);

    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
    if (authenticate && !token.empty()) headers = appendAuthHeaders(headers, token);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    return noteSessionRefusal(performAndDecide(curl, headers, *this, startedMs + limits.transferMs, answer), authenticate);
}

bool OnlineClient::get(const std::string& route, const std::string& query, std::string& answer, bool authenticate) {
    checkTransportThread(route);
    TransferUnderWay underWay;
    const std::int64_t startedMs = monotonicNowMs();
    const RequestLimits limits = limitsBefore(transferTimeoutMs, requestDeadlineMs, startedMs);
    if (refusedBeforeStart(*this, limits, answer)) return false;
    underWay.endsAt(startedMs + limits.transferMs);
    ensureCurlReady();
    CURL* curl = curl_easy_init();
    if (!curl) {
        lastError = "curl_init_failed";
        lastFailure = OnlineFailure::noAnswer;
        return false;
    }
    answer.clear();
    std::string url = apiUrl + "?action=" + route;
    if (!query.empty()) url += "&" + query;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    setCommonOptions(curl, answer, limits);

    curl_slist* headers = nullptr;
    if (authenticate && !token.empty()) {
        headers = appendAuthHeaders(nullptr, token);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    }
    return noteSessionRefusal(performAndDecide(curl, headers, *this, startedMs + limits.transferMs, answer), authenticate);
}

}  // namespace vn
