#pragma once
// The module's system parameters the administration window shows, in the
// order they are read, with their labels and the values their lists stand
// for; and the presets written before an enrolment and a verification.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vw::huella {

inline constexpr int kParametroTerminal = 109;  // the terminal id, a plain number
inline constexpr int kParametroTemplates = 115; // templates held
inline constexpr int kParametroLibre = 116;
inline constexpr int kParametroScaneo = 132;
inline constexpr int kParametroAutorespuesta = 130;

// One item of a parameter's list: its text and the character it stands for.
struct ItemParametro {
  std::string_view texto;
  char valor;
};

struct DefinicionParametro {
  int id;
  std::string_view etiqueta;
  std::vector<ItemParametro> items;  // empty: a number (the terminal id)
  bool dosEstados = false;           // "0" is the first item, anything else the second
};

// The 13 rows, in reading order.
const std::vector<DefinicionParametro>& ParametrosModulo();
const DefinicionParametro* DefinicionDe(int id);

// The item a value shows: two-state lists by "0" or not, the list of 101 by
// its own values, the others by value - 48. -1 when the value has no item.
int ItemDeValor(const DefinicionParametro& d, uint32_t valor);
// The value an item stands for.
uint32_t ValorDeItem(const DefinicionParametro& d, int item);

// The table the window holds: (id, value) rows in reading order.
struct FilaParametro {
  int id = 0;
  uint32_t valor = 0;
};
inline constexpr std::size_t kFilasParametros = 51;

// The operator's changes to the window's table: a list's item chosen (the
// row takes the value the item stands for; an item the list has not
// changes nothing) and the terminal id typed (its number, 0 for text that
// is none or below 0).
void ElegirItem(std::vector<FilaParametro>& tabla, int id, int item);
void EscribirTerminal(std::vector<FilaParametro>& tabla, std::string_view texto);

// Presets: (id, value) pairs written in this order.
std::vector<FilaParametro> PresetEnrolamiento();
std::vector<FilaParametro> PresetVerificacion();

// The writes "Send Module Config" makes of a table: every row its own
// value, except the scan row, which also writes Autoresponse ("Scaneo
// Normal" 132=0 and 130=0, "Scaneo Free" 132=1 and 130=3).
std::vector<FilaParametro> EscriturasDeTabla(const std::vector<FilaParametro>& tabla);

}  // namespace vw::huella
