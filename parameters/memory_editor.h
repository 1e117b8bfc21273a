#pragma once
// The technician console's memory editor: one 256-byte page of a clock's
// 16-bit memory in a 16 × 16 grid, shown in hexadecimal, decimal or as
// characters, with the bytes typed and not yet written back. Typed bytes
// belong to the clock they were typed on and are kept by address, so a
// page or view change neither loses nor moves them; another clock shows
// none of them and is never sent them. Saving writes each byte typed on the
// clock shown, one command a byte, in address order.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "link/link_context.h"
#include "link/clock_in_hand.h"

namespace vw {

enum class VistaMemoria { Hex, Decimal, Caracteres };

class EditorMemoria {
 public:
  // The page entry as the box holds it: its last two characters after
  // "00", trimmed and upper-cased. Nothing when they are not hexadecimal.
  static std::optional<std::string> NormalizarPagina(std::string_view entrada);

  const std::string& Pagina() const { return pagina_; }
  void FijarPagina(const std::string& pagina) { pagina_ = pagina; }
  // Next and previous page, 00 following FF.
  void Siguiente();
  void Anterior();
  int64_t Inicio() const;

  // The clock whose memory the grid shows, as read. Another clock clears
  // the bytes shown (they were the other clock's) and shows the bytes typed
  // on it before, if any; those of the clock before stay with that clock.
  void FijarReloj(const RelojEnMano& reloj);
  const RelojEnMano& Reloj() const { return reloj_; }

  VistaMemoria Vista() const { return vista_; }
  void FijarVista(VistaMemoria v) { vista_ = v; }

  // Row labels ("90Ax") and the text of cell (fila, columna), 1 to 16.
  std::string RotuloFila(int fila) const;
  std::string Celda(int fila, int columna) const;
  // The cell holds a typed byte not yet written (shown red).
  bool Marcada(int fila, int columna) const;
  int64_t Direccion(int fila, int columna) const;

  // A row read from the clock: 32 hex digits.
  void FijarFila(int fila, std::string_view hex32);
  // Two hex digits typed into a cell (hexadecimal view).
  void Teclear(int fila, int columna, std::string_view dosDigitos);

  // The writes of the bytes typed on the clock shown: "W", the 4-digit
  // address and the byte.
  std::vector<std::string> ComandosGuardar() const;
  bool HayCambios() const;
  // The byte at `direccion` of the clock shown was written: its typed
  // value is now the clock's.
  void Guardado(int64_t direccion);

  // The cursor, rows and columns 1 to 16, and the digit of its cell the
  // next key types over (0 the first, 1 the second).
  struct Cursor {
    int fila = 1;
    int columna = 1;
    int digito = 0;
  };
  // 1 right, 2 down, -1 left, -2 up, wrapping across rows (right, left) and
  // within a column (up, down); the cursor never leaves the 16 × 16 cells.
  // A move to the left lands between the two digits, any other on the
  // first.
  static Cursor Mover(Cursor c, int direccion);
  // The arrow keys of the hexadecimal view, digit by digit: Right (and
  // Enter) goes from the first digit to the second, then to the next cell;
  // Left comes back the same way; Up and Down move a row.
  enum class Flecha { Derecha, Izquierda, Arriba, Abajo };
  static Cursor Pulsar(Cursor c, Flecha f);
  // A hexadecimal digit typed at the cursor: the cell takes it in place of
  // the digit the cursor is on (the cell is then typed and marked) and the
  // cursor moves on. Any other character changes nothing.
  Cursor TeclearDigito(Cursor c, char digito);

 private:
  // The cell's two hexadecimal digits: the typed ones, or the clock's.
  std::string DigitosCelda(int fila, int columna) const;

  using Tecleados = std::map<int64_t, std::string>;  // address: two hex digits
  const Tecleados* TecleadosDelReloj() const;

  std::string pagina_ = "00";
  VistaMemoria vista_ = VistaMemoria::Hex;
  RelojEnMano reloj_;
  std::array<std::array<int, 16>, 16> valores_{};
  std::map<std::tuple<int, std::string, std::string>, Tecleados> tecleados_;  // by ClaveReloj
};

// Both work on the clock's own line (AsegurarReloj).
// Reads the page of clock `reloj` into the editor, which shows that clock
// from then on, one 16-byte read a row; a failed read ends the load (the
// rows read before keep their new bytes).
ResultadoEnlace CargarPagina(Enlace& e, const RelojEnMano& reloj, EditorMemoria& editor,
                             const Cancelacion& cancelar);

// Writes the bytes typed on the clock the editor shows to that clock, one
// command each; a byte the clock did not acknowledge stays typed and ends
// the save with the link's reason. Nothing is sent when the clock's record
// holds another clock now, or another clock answers for it
// (MotivoFallo::OtroReloj), or while the line is held (LineaOcupada).
ResultadoEnlace GuardarCambios(Enlace& e, EditorMemoria& editor, const Cancelacion& cancelar);

}  // namespace vw
