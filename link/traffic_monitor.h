#pragma once
// Where an exchange writes what crossed the line. Each protocol keeps its
// own log: the clocks' frames go to the communication monitor
// ("mntrcomm.txt", one sink here), a fingerprint module's packets to a log
// of their own. The exchange loop writes every block it sends and takes,
// and every answer byte, through the sink its caller gives.
#include <string>
#include <string_view>
#include "link/link_context.h"
#include "link/monitor_log.h"

namespace vw {

class MonitorTrafico {
 public:
  virtual ~MonitorTrafico() = default;
  // One block: kMonitorSalida (PC to device), kMonitorEntrada (device to
  // PC) or kMonitorLinea (a line event). False when the log could not be
  // written: the exchange then fails, as a technician relies on the log
  // being whole while it is on.
  virtual bool Registrar(std::string_view datos, int sentido) = 0;
  // The log's file name, for the words of such a failure.
  virtual std::string_view Archivo() const = 0;
};

// The communication monitor of the link's clocks, in its own line format
// (monitor_log.h); written only while the MonitorComm switch is on.
// Datagrams the UDP socket dropped since the last line go first.
class MonitorComm : public MonitorTrafico {
 public:
  explicit MonitorComm(Enlace& e) : e_(e) {}
  bool Registrar(std::string_view datos, int sentido) override;
  std::string_view Archivo() const override { return kArchivoMonitor; }

 private:
  Enlace& e_;
};

}  // namespace vw
