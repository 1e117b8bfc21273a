#pragma once
// The common part of the lines that sit on a file descriptor (serial port,
// TCP, UDP): the buffer of received bytes, the bounded non-blocking write and
// the error record. Each kind says how bytes are collected from the system.
#include <cstdint>
#include <string>
#include "platform/lines/line.h"

namespace vw {

class LineaDescriptor : public Linea {
 public:
  ~LineaDescriptor() override;
  LineaDescriptor(const LineaDescriptor&) = delete;
  LineaDescriptor& operator=(const LineaDescriptor&) = delete;

  EstadoLinea Estado() override;
  void Cerrar() override;
  bool Escribir(std::string_view bytes) override;
  std::size_t BytesEsperando() override;
  std::size_t BytesYaRecibidos() override { return entrada_.size(); }
  std::string Leer(std::size_t maximo) override;
  std::string Mirar(std::size_t maximo) override;
  void Vaciar() override;
  bool FijarDtr(bool activo) override;
  int DescriptorParaEsperar(std::size_t minimo) override;
  ErrorLinea UltimoError() const override { return error_; }

 protected:
  LineaDescriptor() = default;

  // Moves what the system holds into entrada_ without waiting, up to
  // kMaximoBufferLinea. Marks the line closed when the far end hung up.
  virtual void Recoger() = 0;
  // Writes part of the bytes once; the count written, or -1 with errno set.
  virtual long EscribirUnaVez(std::string_view bytes);
  // Drops what the system holds and has not been collected yet.
  virtual void DescartarSistema();
  // Asks the system to report the descriptor readable only once `bytes`
  // bytes wait there (a serial port's VMIN, a socket's SO_RCVLOWAT); a
  // kind of line without such a mark wakes for every byte. False when it
  // could not be set.
  virtual bool FijarMarcaBaja(std::size_t bytes);
  // The highest mark this kind of line takes.
  virtual std::size_t MarcaBajaMaxima() const;
  // The mark for a wait that misses `faltan` bytes (at least 1).
  virtual std::size_t MarcaPara(std::size_t faltan) const;
  // Sets that mark on the system when it is not the one there.
  void AjustarMarca(std::size_t faltan);

  // Records errno (or the given number) with its description.
  void AnotarError(int numero);
  void AnotarError(int numero, std::string descripcion);
  // Room left in entrada_ before the cap.
  std::size_t Espacio() const;
  // The machine's monotonic clock, in nanoseconds, for the lines' own
  // waits (which block for real, whatever time source the link runs on).
  static int64_t AhoraNs();

  int fd_ = -1;
  EstadoLinea estado_ = EstadoLinea::Cerrada;
  std::size_t marcaBaja_ = 1;  // the mark the system holds now
  std::string entrada_;
  ErrorLinea error_;
};

}  // namespace vw
