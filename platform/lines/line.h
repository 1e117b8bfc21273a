#pragma once
// One line to a clock: a serial port, a TCP connection, a UDP socket or a
// test line. Every implementation is non-blocking: the link layer waits on
// a line's descriptor in its own waits, so nothing here waits for data but
// EsperarRecibir, which those waits call for the part of a wait that blocks
// on the line alone.
#include <cstddef>
#include <string>
#include <string_view>

namespace vw {

// What went wrong on a line: the system's error number and its description.
struct ErrorLinea {
  int numero = 0;
  std::string descripcion;
};

enum class EstadoLinea {
  Cerrada,     // closed, failed, or the far end hung up
  Conectando,  // a TCP connection not yet accepted
  Abierta,     // usable
};

class Linea {
 public:
  virtual ~Linea() = default;

  // Checks the line without waiting (a TCP connect that completed, a peer
  // that hung up) and says where it stands.
  virtual EstadoLinea Estado() = 0;
  bool Abierta() { return Estado() == EstadoLinea::Abierta; }
  virtual void Cerrar() = 0;

  // Writes every byte; false on failure, with the reason in UltimoError.
  virtual bool Escribir(std::string_view bytes) = 0;
  // Bytes received and not yet taken; collects what the system holds.
  virtual std::size_t BytesEsperando() = 0;
  // Those of them the line holds already, without asking the system (which
  // may hold more): what a caller may know for nothing. A line that keeps
  // no such count of its own asks (BytesEsperando).
  virtual std::size_t BytesYaRecibidos() { return BytesEsperando(); }
  // Takes up to `maximo` bytes from the front of what was received.
  virtual std::string Leer(std::size_t maximo) = 0;
  // Copies up to `maximo` bytes from the front without taking them.
  virtual std::string Mirar(std::size_t maximo) = 0;
  // Drops every byte received and not yet taken.
  virtual void Vaciar() = 0;
  // Data terminal ready. False when the line has no such signal or the
  // system refused it (a pseudo-terminal has none); the line stays usable.
  virtual bool FijarDtr(bool activo) = 0;

  // Readies the line for a wait for `minimo` bytes to be waiting (those
  // already received count) and gives the descriptor the wait blocks on: it
  // reads ready once they are there (or sooner, for a part of them, where a
  // line must read as they come), so a caller neither adds up to a poll
  // period to every answer nor wakes for every byte of it. A descriptor
  // that reads ready while no byte came has hung up or failed (it stays
  // so). -1 when this line cannot be waited on so (a line in memory, a
  // closed line, a full buffer): the caller then sleeps on its time source
  // instead.
  virtual int DescriptorParaEsperar(std::size_t minimo) {
    (void)minimo;
    return -1;
  }

  // A line whose system can itself wait for a count of bytes (a TCP
  // connection): a wait on it blocks in EsperarRecibir rather than on the
  // descriptor, as long as it may block on the line alone. The system can
  // wake such a wait as each part of an answer comes, without a return
  // here, keeping the processor ready for the last part: a wait that
  // sleeps through a whole answer on a mark may take tens of microseconds
  // more to wake when it is in, which on a fast line is a few percent of
  // each exchange.
  virtual bool EsperaPorCuenta() const { return false; }
  // Blocks up to about `milisegundos` (never longer) until `minimo` bytes
  // are received and not taken (those already count), collecting them as
  // they come; true when they are. A line without EsperaPorCuenta answers
  // false at once.
  virtual bool EsperarRecibir(std::size_t minimo, int milisegundos) {
    (void)minimo;
    (void)milisegundos;
    return false;
  }

  virtual ErrorLinea UltimoError() const = 0;
};

// Most bytes a line keeps received and not taken. Beyond it a line stops
// collecting (the system keeps the rest), so a flooding peer cannot make the
// program grow without bound.
inline constexpr std::size_t kMaximoBufferLinea = 64 * 1024;

}  // namespace vw
