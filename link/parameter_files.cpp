/*
 * Moves clock parameters between the link and text files, in both directions. Backups and range
 * lists are read through LeerMemoria and written as lines of a label or address followed by hex
 * digits. Parameter sets and configuration files go the other way, split by ItemsArchivo and
 * checked as hexadecimal before anything reaches the clock. Failures to open, parse or write come
 * back in a ResultadoArchivo with a reason, while a failed send only clears ok.
 */
#include "link/parameter_files.h"

#include "link/command_engine.h"
#include "link/link_texts.h"
#include "link/memory.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

namespace {

constexpr int64_t kMaximoBytesRango = 0x10000;
constexpr int64_t kDireccionMcf = 0xFFF020;

ResultadoArchivo Fallo(std::string motivo) {
  ResultadoArchivo r;
  r.ok = false;
  r.motivo = std::move(motivo);
  return r;
}

}  // namespace

// Labels are consecutive slots of the text table, handed out in list order: the second KORA range,
// 0xA006, gets EtiquetasKora + 1. Inserting, removing or reordering a range therefore shifts the
// label of those after it.
std::vector<RangoRespaldo> RangosRespaldo(Modelo modelo, bool modoModulo) {
  struct Rango {
    int64_t direccion;
    int bytes;
  };
  // The ranges of a family after the common first one, each labelled by the
  // next of the family's labels.
  auto rangos = [](int primeraEtiqueta, std::initializer_list<Rango> familia, bool comun) {
    std::vector<RangoRespaldo> r;
    // The final false is bloque. The family ranges below leave it out and so take its default,
    // true.
    if (comun) r.push_back({texto_enlace::EtiquetaComun, 0x00F6, 1, false});
    int etiqueta = primeraEtiqueta;
    for (const Rango& x : familia) r.push_back({etiqueta++, x.direccion, x.bytes});
    return r;
  };
  switch (Rasgos(modelo).respaldo) {
    case Respaldo::Vorn:
      return rangos(texto_enlace::EtiquetasVorn,
                  {{0x9000, 3}, {0x9006, 2}, {0x9012, 13}, {0x9020, 16}, {0x9030, 16}, {0x9040, 16},
                   {0x9050, 16}, {0x9060, 4}},
                  true);
    case Respaldo::Kora:
      return rangos(texto_enlace::EtiquetasKora,
                  {{0xA000, 3}, {0xA006, 2}, {0xA020, 14}, {0xA030, 16}, {0xA040, 16}, {0xA050, 16},
                   {0xA060, 5}},
                  true);
    case Respaldo::Nw:
      // With no ranges in module mode, the backup of such a clock becomes a file without lines.
      if (modoModulo) return {};
      return rangos(texto_enlace::EtiquetasNw,
                  {{0x1C00, 16}, {0x1C10, 16}, {0x1C20, 16}, {0x1C30, 16}, {0x1C40, 16}, {0x1C50, 16},
                   {0x1C60, 16}, {0x1C70, 16}, {0x1D10, 16}, {0x1A00, 16}, {0x1A10, 16}, {0x1A20, 16},
                   {0x1A30, 16}, {0x1FE0, 16}},
                  false);
    case Respaldo::SinArchivo:
    case Respaldo::Vacio:
      break;
  }
  return {};
}

ResultadoArchivo GrabarRespaldoParametros(Enlace& e, int indice, std::string_view archivo,
                                          Modelo modelo, const Cancelacion& cancelar) {
  ResultadoArchivo r;
  // Returns success with 0 lines and leaves the disk untouched, unlike a model with an empty range
  // list, which still reaches the write below.
  if (Rasgos(modelo).respaldo == Respaldo::SinArchivo) return r;
  std::vector<std::string> lineas;
  for (const RangoRespaldo& rango : RangosRespaldo(modelo, e.estado.ModoModulo)) {
    const LecturaMemoria m = LeerMemoria(e, indice, rango.direccion, rango.bytes, cancelar);
    // A range the clock did not give whole makes no backup: a memory fault
    // would write back what a short line holds, and the clock's last whole
    // backup, which stays the one written back, would no longer be its
    // newest.
    if (!m.resultado || m.hex.size() != 2 * static_cast<std::size_t>(rango.bytes))
      return Fallo("No se ley\xF3 entero el rango " + e.textos[rango.texto] + " del respaldo " + std::string(archivo));
    lineas.push_back(e.textos[rango.texto] + m.hex);
  }
  // Written only once the whole set is in memory, so a range that fails midway leaves the earlier
  // file as it was.
  if (!EscribirLineas(e.entorno.Archivo(archivo), lineas))
    return Fallo("No se pudo escribir " + std::string(archivo));
  r.lineas = static_cast<int>(lineas.size());
  return r;
}

std::vector<std::string> ItemsArchivo(const std::vector<std::string>& lineas) {
  std::vector<std::string> items;
  for (const std::string& linea : lineas) {
    std::size_t desde = 0;
    // The bound includes size() itself: after a trailing comma, as in "A1,", desde is 3 and substr
    // gives an empty item, which is skipped. "A1,,B2" gives A1 and B2.
    while (desde <= linea.size()) {
      std::size_t coma = linea.find(',', desde);
      std::string item = linea.substr(desde, coma == std::string::npos ? std::string::npos : coma - desde);
      // Trim serves only the test; the item keeps its blanks, and callers that need it bare trim
      // it themselves.
      if (!Trim(item).empty()) items.push_back(item);
      if (coma == std::string::npos) break;
      desde = coma + 1;
    }
  }
  return items;
}

ResultadoArchivo SalvarParametros(Enlace& e, int indice, std::string_view archivoSalida,
                                  std::string_view archivoLista, const Cancelacion& cancelar) {
  const auto salida = e.entorno.Archivo(archivoSalida);
  // Emptied before the list is read, so a missing list cannot leave an earlier run's lines looking
  // like new ones.
  if (!EscribirLineas(salida, {}))
    return Fallo("No se pudo crear " + std::string(archivoSalida));
  auto lista = LeerLineas(e.entorno.Archivo(archivoLista));
  if (!lista) return Fallo("No existe la lista " + std::string(archivoLista));
  std::vector<std::string> lineas;
  for (const std::string& item : ItemsArchivo(*lista)) {
    // Columns are fixed: "A0000016" is address 0xA000 and count 16. The mask keeps the address in
    // 0 to 0xFFFF even if Val gives a negative number, -1 becoming 0xFFFF.
    const auto direccion = static_cast<int64_t>(Val("&H" + Left(item, 4))) & 0xFFFF;
    // A count past what one range reads is held at it, even one no int64
    // holds ("1e300"); one far below 0 reads nothing, as 0 does.
    const double pedidos = Val(Mid(item, 5, 10));
    int64_t cuantos = EnteroLeido<int64_t>(pedidos).value_or(pedidos > 0 ? kMaximoBytesRango : 0);
    if (cuantos > kMaximoBytesRango) cuantos = kMaximoBytesRango;
    const LecturaMemoria m = LeerMemoria(e, indice, direccion, cuantos, cancelar);
    // Each item gives a line whatever its read's result, with the digits m.hex holds.
    lineas.push_back(DireccionHex16(direccion) + m.hex);
  }
  if (!EscribirLineas(salida, lineas)) return Fallo("No se pudo escribir " + std::string(archivoSalida));
  ResultadoArchivo r;
  r.lineas = static_cast<int>(lineas.size());
  return r;
}

ResultadoArchivo EnviarParametros(Enlace& e, int indice, std::string_view archivo,
                                  const Cancelacion& cancelar) {
  auto lineas = LeerLineas(e.entorno.Archivo(archivo));
  if (!lineas) return Fallo("No existe " + std::string(archivo));
  ResultadoArchivo r;
  for (const std::string& item : ItemsArchivo(*lineas)) {
    const std::string limpio = Trim(item);
    if (!EsHex(limpio)) {
      ++r.itemsOmitidos;
      continue;
    }
    r.ok = static_cast<bool>(EnviarComando(e, indice, "W" + limpio, cancelar));
    // Counts attempts, failed ones too. A file without items ends as ok with 0 lines.
    ++r.lineas;
  }
  return r;
}

ResultadoArchivo EnviarArchivoMcf(Enlace& e, int indice, std::string_view archivo,
                                  const Cancelacion& cancelar) {
  auto lineas = LeerLineas(e.entorno.Archivo(archivo));
  if (!lineas) return Fallo("No existe " + std::string(archivo));
  auto items = ItemsArchivo(*lineas);
  // Must come before front(), which is undefined on an empty vector.
  if (items.empty()) return Fallo("Archivo vac\xEDo: " + std::string(archivo));
  const std::string hex = Trim(items.front());
  if (!EsHex(hex)) return Fallo("El archivo no es hexadecimal: " + std::string(archivo));
  const bool ok = static_cast<bool>(EscribirMemoriaLarga(e, indice, kDireccionMcf, hex, cancelar));
  // The console hears only of a write that was tried; the refusals above are told through motivo
  // alone.
  e.vista.TextoConsola(ok ? "Comunicacion lograda" : "Problemas de comunicacion");
  ResultadoArchivo r;
  r.ok = ok;
  r.lineas = 1;
  return r;
}

ResultadoArchivo GrabarArchivoTexto(const Enlace& e, std::string_view archivo, std::string_view texto) {
  if (!EscribirLineas(e.entorno.Archivo(archivo), {std::string(texto)}))
    return Fallo("No se pudo escribir " + std::string(archivo));
  return {};
}

}  // namespace vw
