#pragma once
// SIGTERM and SIGINT end the program through its normal shut-down. The
// signal handler itself only writes a byte into a pipe; the window thread
// sees the pipe become readable and runs the shut-down there, between two
// events, like any other command.
#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace vw {

class SenalesTerminacion : public QObject {
  Q_OBJECT

 public:
  // Installs the handlers. One instance per process.
  explicit SenalesTerminacion(QObject* padre = nullptr);
  ~SenalesTerminacion() override;

  // False when the pipe or the handlers could not be set up.
  bool Activas() const { return notificador_ != nullptr; }

 signals:
  void Terminar(int senal);

 private:
  void Leer();
  std::unique_ptr<QSocketNotifier> notificador_;
};

}  // namespace vw
