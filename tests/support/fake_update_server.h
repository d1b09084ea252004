// A loopback stand-in for the update server: a small HTTP/1.1 server on 127.0.0.1 with an
// ephemeral port, on its own thread, serving scripted files by exact path and recording the
// paths and User-Agent of every request. One connection at a time, each closed after its
// answer; a held answer ends with stop(). Unknown paths answer 404. Stopped by stop() or the destructor.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vn::test {

struct FakeUpdateFile {
    int status = 200;
    std::string body;
    long long announcedLength = -1;  // -1: the body's length; larger: the body is cut short
    bool omitLength = false;         // no Content-Length: the body ends when the connection closes
    // When set, the answer waits until it reads true (or stop()): a test holds a job in one of
    // its steps for as long as it looks, however busy the machine.
    std::shared_ptr<std::atomic<bool>> released;
};

// A gate for FakeUpdateFile::released, closed.
inline std::shared_ptr<std::atomic<bool>> closedGate() { return std::make_shared<std::atomic<bool>>(false); }

struct FakeUpdateServer {
    FakeUpdateServer();
    ~FakeUpdateServer();
    FakeUpdateServer(const FakeUpdateServer&) = delete;
    FakeUpdateServer& operator=(const FakeUpdateServer&) = delete;

    // "http://127.0.0.1:<port>/updates" (no trailing slash).
    std::string baseUrl() const;
    int port() const { return port_; }

    // `path` is the request path below the base, e.g. "stable/linux/manifest.json".
    void serve(const std::string& path, std::string body);
    void serveFile(const std::string& path, FakeUpdateFile file);
    void remove(const std::string& path);

    std::vector<std::string> requestedPaths() const;  // below the base, in order received
    std::string lastUserAgent() const;

    void stop();

private:
    void acceptLoop();
    void serveConnection(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, FakeUpdateFile> files_;
    std::vector<std::string> requested_;
    std::string userAgent_;
};

}  // namespace vn::test
