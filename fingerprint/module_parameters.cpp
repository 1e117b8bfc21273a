/*
 * Holds the table of module parameters and turns values into list items and back. A list value
 * travels as the code of a character, so item "0" is 48, while the terminal id is a plain number.
 * The window's rows are changed by item or by typed text, and the writes for the module are then
 * derived from those rows.
 */
#include "fingerprint/module_parameters.h"

#include <algorithm>
#include <limits>

#include "platform/runtime.h"

namespace vw::huella {

namespace {

// Gives the items consecutive characters from '0', so an item's position equals its value less 48,
// which ItemDeValor relies on.
std::vector<ItemParametro> Serie(std::initializer_list<std::string_view> textos) {
  std::vector<ItemParametro> items;
  char v = '0';
  for (std::string_view t : textos) items.push_back({t, v++});
  return items;
}

}  // namespace

const std::vector<DefinicionParametro>& ParametrosModulo() {
  // Built on the first call and kept until the program ends, so the pointers DefinicionDe hands
  // out stay valid.
  static const std::vector<DefinicionParametro> tabla = {
      {133, "Enrolamiento:", Serie({"Permanente", "Provisorio"}), true},
      {129, "Calidad de Imagen requerida", Serie({"Poca", "Normal", "Mucha", "Maxima"})},
      {128, "Sensibilidad", Serie({"Minima", "S1", "S2", "S3", "S4", "S5", "S6", "Maxima"})},
      {101, "Modo Enrolamiento",
       {{"1 vez", '0'}, {"2 veces", '1'}, {"2 veces II", '2'}, {"2 templates", 'A'}, {"2 templates II", 'B'}}},
      {132, "Scaneo", Serie({"Scaneo Normal", "Scaneo Free"}), true},
      {144, "Condiciones de Iluminacion", Serie({"Adentro", "Afuera"}), true},
      {102, "Nivel de Seguridad", Serie({"1/10", "1/100", "1/1.000", "1/10.000", "1/100.000", "1/1.000.000"})},
      {kParametroTerminal, "Numero de ID", {}},
      {131, "NetworkMode", Serie({"Falso", "Verdadero"}), true},
      {147, "Fast Mode", Serie({"Normal", "Fast 1", "Fast 2l", "Fast 3", "Fast 4", "Fast 5", "Automatic"})},
      {130, "Autoresponse", Serie({"No responde", "Responde por Host", "Responde por Aux", "Responden Ambos"})},
      {117, "Enviar Scan Succes", Serie({"No enviar", "Si enviar"})},
      {103, "Encriptado", Serie({"No", "Si"})},
  };
  return tabla;
}

const DefinicionParametro* DefinicionDe(int id) {
  for (const auto& d : ParametrosModulo())
    if (d.id == id) return &d;
  return nullptr;
}

int ItemDeValor(const DefinicionParametro& d, uint32_t valor) {
  if (d.items.empty()) return -1;
  // Tested before the range check, so even a value such as '7' shows the second item.
  if (d.dosEstados) return valor == '0' ? 0 : 1;
  if (d.id == 101) {
    // These values have a gap: 'A' (65) is item 3, where subtracting 48 would give 17.
    for (std::size_t i = 0; i < d.items.size(); ++i)
      if (static_cast<uint32_t>(static_cast<unsigned char>(d.items[i].valor)) == valor) return static_cast<int>(i);
    return -1;
  }
  // Widened to signed 64 bits so that a value below 48 turns negative and gives -1 instead of
  // wrapping round.
  const int64_t i = static_cast<int64_t>(valor) - '0';
  return i >= 0 && i < static_cast<int64_t>(d.items.size()) ? static_cast<int>(i) : -1;
}

uint32_t ValorDeItem(const DefinicionParametro& d, int item) {
  if (item < 0 || item >= static_cast<int>(d.items.size())) return 0;
  return static_cast<unsigned char>(d.items[static_cast<std::size_t>(item)].valor);
}

void ElegirItem(std::vector<FilaParametro>& tabla, int id, int item) {
  const DefinicionParametro* d = DefinicionDe(id);
  // Without this check ValorDeItem's 0 for a bad item would overwrite the row.
  if (!d || item < 0 || item >= static_cast<int>(d->items.size())) return;
  for (FilaParametro& f : tabla)
    if (f.id == id) f.valor = ValorDeItem(*d, item);
}

void EscribirTerminal(std::vector<FilaParametro>& tabla, std::string_view texto) {
  // Clamped before the cast, since converting a double outside uint32_t's range is undefined;
  // 5000000000 becomes 4294967295.
  const double v = std::clamp(Val(texto), 0.0, static_cast<double>(std::numeric_limits<uint32_t>::max()));
  for (FilaParametro& f : tabla)
    if (f.id == kParametroTerminal) f.valor = static_cast<uint32_t>(v);
}

std::vector<FilaParametro> PresetEnrolamiento() {
  // By the table: Provisorio, Mucha, S4, 2 veces and Scaneo Normal.
  return {{133, '1'}, {129, '2'}, {128, '4'}, {101, '1'}, {132, '0'}};
}

std::vector<FilaParametro> PresetVerificacion() { return {{129, '1'}, {128, '7'}}; }

std::vector<FilaParametro> EscriturasDeTabla(const std::vector<FilaParametro>& tabla) {
  std::vector<FilaParametro> w;
  for (const FilaParametro& f : tabla) {
    // A row with id 0 ends the table; nothing after it is written.
    if (f.id == 0) break;
    if (f.id == kParametroScaneo) {
      // Anything but '0' counts as free, so a row holding '2' is written as 132='1' and 130='3'.
      const bool libre = f.valor != '0';
      w.push_back({kParametroScaneo, libre ? uint32_t{'1'} : uint32_t{'0'}});
      w.push_back({kParametroAutorespuesta, libre ? uint32_t{'3'} : uint32_t{'0'}});
    } else {
      w.push_back(f);
    }
  }
  return w;
}

}  // namespace vw::huella
