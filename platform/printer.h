#pragma once
// Paper output. The logic draws a printout on an Impresora: pages, fonts,
// text at positions and lines, in twips (1440 to the inch) from the top-left
// corner of the printable area. A ServicioImpresion puts the printout before
// the operator (in the program: a preview, from which it goes to a system
// printer or a PDF file) and has the logic draw it there. Tests record what
// was drawn.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vw {

inline constexpr int64_t kTwipsPorPulgada = 1440;

struct FuenteImpresion {
  std::string nombre = "Courier";
  double puntos = 10;
  bool negrita = false;
  bool cursiva = false;
  bool subrayado = false;
  bool operator==(const FuenteImpresion&) const = default;
};

class Impresora {
 public:
  virtual ~Impresora() = default;
  // Size of the printable area, in twips.
  virtual int64_t AnchoPagina() const = 0;
  virtual int64_t AltoPagina() const = 0;
  // The font of the texts that follow.
  virtual void Fuente(const FuenteImpresion& fuente) = 0;
  // A text (Windows-1252) whose top-left corner is at (x, y).
  virtual void Texto(int64_t x, int64_t y, std::string_view texto) = 0;
  virtual void Linea(int64_t x1, int64_t y1, int64_t x2, int64_t y2) = 0;
  // Ends the page and starts the next one.
  virtual void NuevaPagina() = 0;
};

enum class FinImpresion { Impresa, Cancelada, Fallida };

struct ResultadoImpresion {
  FinImpresion fin = FinImpresion::Cancelada;
  std::string motivo;  // why it failed
};

class ServicioImpresion {
 public:
  virtual ~ServicioImpresion() = default;
  // Puts the printout `titulo` before the operator and returns at once:
  // nobody waits for the operator to end it (a window's handler may run
  // inside a session's wait on the line, which goes on meanwhile).
  // `dibujar` draws the printout each time one is made (the preview, the
  // paper; copies are the printer's business), so it owns what it draws.
  // `alTerminar` gets how it ended once the operator ends it: Impresa after
  // the paper, Cancelada when the operator closed it unprinted, Fallida
  // when the printer failed; never when the printout went with the window
  // it belonged to. A caller that captures itself wraps `alTerminar` in its
  // Vigencia.
  virtual void Imprimir(const std::string& titulo, std::function<void(Impresora&)> dibujar,
                        std::function<void(ResultadoImpresion)> alTerminar) = 0;
};

// What a test reads back: every item drawn, page by page.
struct ElementoImpreso {
  enum class Tipo { Texto, Linea } tipo = Tipo::Texto;
  int64_t x = 0;
  int64_t y = 0;
  int64_t x2 = 0;
  int64_t y2 = 0;
  std::string texto;
  FuenteImpresion fuente;
};

class ImpresoraGrabadora : public Impresora {
 public:
  // A Letter page less half-inch margins by default.
  explicit ImpresoraGrabadora(int64_t ancho = 11520, int64_t alto = 14400) : ancho_(ancho), alto_(alto) {}
  int64_t AnchoPagina() const override { return ancho_; }
  int64_t AltoPagina() const override { return alto_; }
  void Fuente(const FuenteImpresion& fuente) override { fuente_ = fuente; }
  void Texto(int64_t x, int64_t y, std::string_view texto) override;
  void Linea(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override;
  void NuevaPagina() override { paginas.emplace_back(); }

  std::vector<std::vector<ElementoImpreso>> paginas{1};

 private:
  int64_t ancho_;
  int64_t alto_;
  FuenteImpresion fuente_;
};

// Records each printout drawn; `cancelar` answers as an operator who closes
// the preview, `fallar` as a printer that fails. The printout is ended at
// once, unless `retener` is set: then it stays open (abiertos) until the
// test ends it with Terminar, as an operator who leaves the preview on the
// screen; it is drawn then.
class ImpresionGrabadora : public ServicioImpresion {
 public:
  void Imprimir(const std::string& titulo, std::function<void(Impresora&)> dibujar,
                std::function<void(ResultadoImpresion)> alTerminar) override;
  // Ends the oldest printout left open (false: none is), as `cancelar` and
  // `fallar` say now.
  bool Terminar();

  bool cancelar = false;
  std::string fallar;  // a reason makes the print fail after drawing
  bool retener = false;
  int64_t ancho = 11520;
  int64_t alto = 14400;
  std::vector<std::string> titulos;
  std::vector<ImpresoraGrabadora> documentos;
  struct Abierto {
    std::function<void(Impresora&)> dibujar;
    std::function<void(ResultadoImpresion)> alTerminar;
  };
  std::deque<Abierto> abiertos;
};

}  // namespace vw
