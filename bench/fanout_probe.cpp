// Times how fast one mutation reaches many graphql-transport-ws subscribers, for
// bench/graphql.bench.mjs. A native client, so that reading hundreds of sockets on one thread
// costs a few microseconds each and the figures are the server's, not the client's (a Node
// client spends 15 to 20 us per message plus garbage-collection pauses, and queues every
// later socket behind that).
//
// Reads its settings as one JSON object on stdin:
//   servers: [{ host, port, origin }, ..]  where the sockets connect: socket i to server
//                                          i % servers (instances of one service)
//   path                                   the socket path on every server
//   sockets, rounds, warmUpRounds
//   init, subscribe                        the connection_init and subscribe messages, as text
//   mutation: { server, path, headers: [..], body }   an HTTP POST to servers[server]; "%NAME%"
//                                          in body is the round's name
//   expect                                 text a delivery must contain; "%NAME%" as above
// Writes JSON lines on stdout: {"measuring":true} when the warm-up rounds are done, then
// {"rounds":[[ms, ...], ...],"servers":[[i, ...], ...],"missed":n,"cpuMs":t}: every round's
// delivery times, in ms from the moment the mutation was written, the server each of those
// sockets is on, and the CPU time this probe used for those rounds.
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <boost/json.hpp>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace {

namespace json = boost::json;
using Clock = std::chrono::steady_clock;

// For a failed system call: the message with errno's text.
[[noreturn]] void fail(const std::string& message) {
  throw std::system_error(errno, std::generic_category(), message);
}

std::string replace_name(std::string text, std::string_view name) {
  const std::string_view marker = "%NAME%";
  for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
    text.replace(at, marker.size(), name);
    at += name.size();
  }
  return text;
}

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      // Only the rare full send buffer; the probe's messages are small.
      ::usleep(100);
      continue;
    }
    if (written < 0) fail("send failed");
    if (written == 0) throw std::runtime_error("send wrote nothing");
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

int connect_to(const std::string& host, int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
    throw std::runtime_error("not an IPv4 address: " + host);
  }
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) fail("socket failed");
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    fail("connect failed");
  }
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

// Appends what has arrived on `fd` to `into`: waits for it when `wait`, else takes only what is
// there now. `what` names the connection in errors.
void read_into(int fd, std::string& into, std::string_view what, bool wait) {
  std::array<char, 16384> chunk{};
  for (;;) {
    const ssize_t got = ::recv(fd, chunk.data(), chunk.size(), wait ? 0 : MSG_DONTWAIT);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && !wait && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (got < 0) fail("recv failed on " + std::string(what));
    if (got == 0) throw std::runtime_error("the server closed " + std::string(what));
    into.append(chunk.data(), static_cast<std::size_t>(got));
    if (wait) return;
  }
}

void read_some(int fd, std::string& into, std::string_view what) {
  read_into(fd, into, what, true);
}

void read_available(int fd, std::string& into, std::string_view what) {
  read_into(fd, into, what, false);
}

// A client frame: always masked (RFC 6455 section 5.3).
std::string masked_frame(std::uint8_t opcode, std::string_view payload, std::mt19937& random) {
  std::string frame;
  frame.push_back(static_cast<char>(0x80 | opcode));
  const std::size_t length = payload.size();
  if (length < 126) {
    frame.push_back(static_cast<char>(0x80 | length));
  } else if (length < 65536) {
    frame.push_back(static_cast<char>(0x80 | 126));
    frame.push_back(static_cast<char>(length >> 8));
    frame.push_back(static_cast<char>(length & 0xff));
  } else {
    frame.push_back(static_cast<char>(0x80 | 127));
    for (int shift = 56; shift >= 0; shift -= 8)
      frame.push_back(static_cast<char>(length >> shift));
  }
  const std::uint32_t key = random();
  const std::array<char, 4> mask{static_cast<char>(key >> 24), static_cast<char>(key >> 16),
                                 static_cast<char>(key >> 8), static_cast<char>(key)};
  frame.append(mask.data(), mask.size());
  for (std::size_t i = 0; i < length; ++i)
    frame.push_back(static_cast<char>(payload[i] ^ mask[i % 4]));
  return frame;
}

struct Frame {
  std::uint8_t opcode = 0;
  std::string payload;
};

// Takes one whole frame off the front of `buffer`, if it holds one. Server frames are unmasked.
bool take_frame(std::string& buffer, Frame& frame) {
  if (buffer.size() < 2) return false;
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(buffer[i]); };
  if ((byte(0) & 0x80) == 0) throw std::runtime_error("fragmented frames are not supported");
  std::size_t length = byte(1) & 0x7f;
  std::size_t header = 2;
  if (length == 126) {
    if (buffer.size() < 4) return false;
    length = (std::size_t{byte(2)} << 8) | byte(3);
    header = 4;
  } else if (length == 127) {
    if (buffer.size() < 10) return false;
    length = 0;
    for (std::size_t i = 2; i < 10; ++i) length = (length << 8) | byte(i);
    header = 10;
  }
  if (buffer.size() < header + length) return false;
  frame.opcode = byte(0) & 0x0f;
  frame.payload.assign(buffer, header, length);
  buffer.erase(0, header + length);
  return true;
}

struct Server {
  std::string host;
  int port = 0;
  std::string origin;
};

struct Settings {
  std::vector<Server> servers;
  std::string path;
  int sockets = 0;
  int rounds = 0;
  int warm_up_rounds = 0;
  std::string init;
  std::string subscribe;
  std::size_t mutation_server = 0;
  std::string mutation_path;
  std::vector<std::string> mutation_headers;
  std::string mutation_body;
  std::string expect;
};

Settings read_settings(std::istream& in) {
  const std::string text(std::istreambuf_iterator<char>(in), {});
  const json::object config = json::parse(text).as_object();
  const auto text_of = [&](const json::object& object, std::string_view key) {
    return std::string(object.at(key).as_string());
  };
  const auto int_of = [&](std::string_view key) { return json::value_to<int>(config.at(key)); };
  Settings settings;
  for (const auto& entry : config.at("servers").as_array()) {
    const json::object& server = entry.as_object();
    settings.servers.push_back(Server{.host = text_of(server, "host"),
                                      .port = json::value_to<int>(server.at("port")),
                                      .origin = text_of(server, "origin")});
  }
  if (settings.servers.empty()) throw std::runtime_error("no servers to connect to");
  settings.path = text_of(config, "path");
  settings.sockets = int_of("sockets");
  settings.rounds = int_of("rounds");
  settings.warm_up_rounds = int_of("warmUpRounds");
  settings.init = text_of(config, "init");
  settings.subscribe = text_of(config, "subscribe");
  const json::object& mutation = config.at("mutation").as_object();
  settings.mutation_server = json::value_to<std::size_t>(mutation.at("server"));
  if (settings.mutation_server >= settings.servers.size()) {
    throw std::runtime_error("the mutation's server is not in the list");
  }
  settings.mutation_path = text_of(mutation, "path");
  for (const auto& header : mutation.at("headers").as_array()) {
    settings.mutation_headers.emplace_back(header.as_string());
  }
  settings.mutation_body = text_of(mutation, "body");
  settings.expect = text_of(config, "expect");
  return settings;
}

std::string host_header(const Server& server) {
  return server.host + ":" + std::to_string(server.port);
}

class Subscriber {
 public:
  Subscriber(const Settings& settings, const Server& server, std::mt19937& random)
      : random_(random) {
    fd_ = connect_to(server.host, server.port);
    write_all(fd_, "GET " + settings.path + " HTTP/1.1\r\nHost: " + host_header(server) + "\r\n" +
                       "Upgrade: websocket\r\nConnection: Upgrade\r\n" +
                       "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n" +
                       "Sec-WebSocket-Version: 13\r\n" +
                       "Sec-WebSocket-Protocol: graphql-transport-ws\r\n" +
                       "Origin: " + server.origin + "\r\n\r\n");
    while (buffer_.find("\r\n\r\n") == std::string::npos)
      read_some(fd_, buffer_, "a subscriber's socket");
    const std::size_t end = buffer_.find("\r\n\r\n");
    if (!buffer_.starts_with("HTTP/1.1 101")) {
      throw std::runtime_error("upgrade refused: " + buffer_.substr(0, buffer_.find("\r\n")));
    }
    buffer_.erase(0, end + 4);
    send_text(settings.init);
    if (next_text().find("\"connection_ack\"") == std::string::npos) {
      throw std::runtime_error("no connection_ack");
    }
    send_text(settings.subscribe);
  }
  Subscriber(const Subscriber&) = delete;
  Subscriber& operator=(const Subscriber&) = delete;
  Subscriber(Subscriber&& other) noexcept
      : random_(other.random_),
        fd_(std::exchange(other.fd_, -1)),
        buffer_(std::move(other.buffer_)) {}
  Subscriber& operator=(Subscriber&&) = delete;
  ~Subscriber() {
    if (fd_ >= 0) ::close(fd_);
  }

  int fd() const { return fd_; }

  void send_text(std::string_view text) { write_all(fd_, masked_frame(0x1, text, random_)); }

  // Reads what the socket holds now (non-blocking) and returns the text messages complete in it.
  std::vector<std::string> drain() {
    read_available(fd_, buffer_, "a subscriber's socket");
    std::vector<std::string> texts;
    Frame frame;
    while (take_frame(buffer_, frame)) {
      if (frame.opcode == 0x1) {
        texts.push_back(std::move(frame.payload));
      } else if (frame.opcode == 0x9) {
        write_all(fd_, masked_frame(0xa, frame.payload, random_));
      } else if (frame.opcode == 0x8) {
        throw std::runtime_error("the server closed a subscriber's socket");
      }
    }
    return texts;
  }

 private:
  std::string next_text() {
    Frame frame;
    while (!take_frame(buffer_, frame) || frame.opcode != 0x1)
      read_some(fd_, buffer_, "a subscriber's socket");
    return frame.payload;
  }

  std::mt19937& random_;
  int fd_ = -1;
  std::string buffer_;
};

// One keep-alive HTTP connection for the mutation; its answer is read inside the round's loop.
class MutationConnection {
 public:
  explicit MutationConnection(const Settings& settings)
      : settings_(settings),
        server_(settings.servers.at(settings.mutation_server)),
        fd_(connect_to(server_.host, server_.port)) {}
  MutationConnection(const MutationConnection&) = delete;
  MutationConnection& operator=(const MutationConnection&) = delete;
  ~MutationConnection() { ::close(fd_); }

  int fd() const { return fd_; }

  std::string request(std::string_view name) const {
    const std::string body = replace_name(settings_.mutation_body, name);
    std::string request = "POST " + settings_.mutation_path +
                          " HTTP/1.1\r\nHost: " + host_header(server_) +
                          "\r\nContent-Type: application/json\r\n" +
                          "Content-Length: " + std::to_string(body.size()) + "\r\n";
    for (const auto& header : settings_.mutation_headers) request += header + "\r\n";
    return request + "\r\n" + body;
  }

  void send(std::string_view request) {
    answer_.clear();
    write_all(fd_, request);
  }

  // Reads what has arrived; true once the whole answer is in. Throws on anything but a 200
  // without GraphQL errors.
  bool read_answer() {
    read_available(fd_, answer_, "the mutation's connection");
    const std::size_t head_end = answer_.find("\r\n\r\n");
    if (head_end == std::string::npos) return false;
    const std::string head = answer_.substr(0, head_end);
    std::string lower;
    for (const char c : head)
      lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    std::string body;
    if (const std::size_t length_at = lower.find("content-length:");
        length_at != std::string::npos) {
      const std::size_t length = std::stoul(head.substr(length_at + 15));
      if (answer_.size() < head_end + 4 + length) return false;
      body = answer_.substr(head_end + 4, length);
    } else if (lower.find("transfer-encoding: chunked") != std::string::npos) {
      if (!dechunk(std::string_view(answer_).substr(head_end + 4), body)) return false;
    } else {
      throw std::runtime_error("the answer has neither a length nor chunks");
    }
    if (!head.starts_with("HTTP/1.1 200") || body.find("\"errors\"") != std::string::npos) {
      throw std::runtime_error("the mutation failed: " + head.substr(0, head.find("\r\n")) + " " +
                               body);
    }
    return true;
  }

 private:
  // Joins a chunked body's chunks into `body`; false while its last chunk has not arrived.
  static bool dechunk(std::string_view chunks, std::string& body) {
    for (;;) {
      const std::size_t line_end = chunks.find("\r\n");
      if (line_end == std::string_view::npos) return false;
      const std::size_t size = std::stoul(std::string(chunks.substr(0, line_end)), nullptr, 16);
      if (chunks.size() < line_end + 2 + size + 2) return false;
      if (size == 0) return true;
      body.append(chunks.substr(line_end + 2, size));
      chunks.remove_prefix(line_end + 2 + size + 2);
    }
  }

  const Settings& settings_;
  const Server& server_;
  int fd_;
  std::string answer_;
};

// User plus system time this process has used.
double cpu_milliseconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_usec) / 1000.0;
  };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double milliseconds_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class Probe {
 public:
  explicit Probe(const Settings& settings) : settings_(settings), mutation_(settings) {
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    if (epoll_ < 0) fail("epoll_create1 failed");
    subscribers_.reserve(static_cast<std::size_t>(settings.sockets));
    for (int i = 0; i < settings.sockets; ++i) {
      const std::size_t server = static_cast<std::size_t>(i) % settings.servers.size();
      subscribers_.emplace_back(settings, settings.servers[server], random_);
      server_of_.push_back(server);
      watch(subscribers_.back().fd(), static_cast<std::uint64_t>(i));
    }
    watch(mutation_.fd(), kMutationTag);
  }
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;
  ~Probe() { ::close(epoll_); }

  // The messages that carried one round's name, in arrival order.
  struct Deliveries {
    std::vector<double> times;         // ms after the mutation was written
    std::vector<std::size_t> servers;  // which server's socket each came on
  };

  Deliveries run_round(int round) {
    const std::string name = "Eddie " + std::to_string(round);
    const std::string expect = replace_name(settings_.expect, name);
    const std::string request = mutation_.request(name);
    Deliveries deliveries;
    std::vector<double>& times = deliveries.times;
    times.reserve(subscribers_.size());
    bool answered = false;
    const Clock::time_point sent_at = Clock::now();
    mutation_.send(request);
    std::array<epoll_event, 256> events{};
    const auto deadline = sent_at + std::chrono::seconds(5);
    while ((times.size() < subscribers_.size() || !answered) && Clock::now() < deadline) {
      const int ready = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), 100);
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0) fail("epoll_wait failed");
      for (int i = 0; i < ready; ++i) {
        const std::uint64_t tag = events.at(static_cast<std::size_t>(i)).data.u64;
        if (tag == kMutationTag) {
          answered = answered || mutation_.read_answer();
          continue;
        }
        auto texts = subscribers_.at(tag).drain();
        const double at = milliseconds_since(sent_at);
        for (const auto& text : texts) {
          if (text.find(expect) != std::string::npos) {
            times.push_back(at);
            deliveries.servers.push_back(server_of_.at(tag));
          }
        }
      }
    }
    if (!answered) throw std::runtime_error("the mutation got no answer within 5 s");
    return deliveries;
  }

 private:
  static constexpr std::uint64_t kMutationTag = ~std::uint64_t{0};

  void watch(int fd, std::uint64_t tag) const {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = tag;
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event) != 0) fail("epoll_ctl failed");
  }

  const Settings& settings_;
  std::mt19937 random_{std::random_device{}()};
  std::vector<Subscriber> subscribers_;
  std::vector<std::size_t> server_of_;  // by subscriber
  MutationConnection mutation_;
  int epoll_ = -1;
};

}  // namespace

int main() {
  try {
    const Settings settings = read_settings(std::cin);
    Probe probe(settings);
    for (int round = 1; round <= settings.warm_up_rounds; ++round) {
      // Also proves that every subscription is live before timing starts.
      const auto deliveries = probe.run_round(-round);
      if (std::cmp_not_equal(deliveries.times.size(), settings.sockets)) {
        std::cerr << "fanout-probe: warm-up round " << round << " reached "
                  << deliveries.times.size() << " of " << settings.sockets << " sockets\n";
      }
    }
    std::cout << R"({"measuring":true})" << std::endl;
    const double cpu_before = cpu_milliseconds();
    json::array rounds;
    json::array servers;
    std::size_t missed = 0;
    for (int round = 1; round <= settings.rounds; ++round) {
      const auto deliveries = probe.run_round(round);
      missed += static_cast<std::size_t>(settings.sockets) - deliveries.times.size();
      rounds.emplace_back(json::value_from(deliveries.times));
      servers.emplace_back(json::value_from(deliveries.servers));
      // A short pause, as between real edits.
      ::usleep(20000);
    }
    const double cpu_used = cpu_milliseconds() - cpu_before;
    std::cout << json::serialize(json::object{{"rounds", rounds},
                                              {"servers", servers},
                                              {"missed", missed},
                                              {"cpuMs", cpu_used}})
              << std::endl;
    return 0;
  } catch (const std::exception& failure) {
    std::cerr << "fanout-probe: " << failure.what() << "\n";
    return 1;
  }
}
