#include "link/parameter_files.h"

#include "link/command_engine.h"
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

std::vector<RangoRespaldo> RangosRespaldo(std::string_view modelo, bool modoModulo) {
  if (modelo == "VORN" || modelo == "VRN8") {
    return {{490, 0x00F6, 1}, {491, 0x9000, 3},  {492, 0x9006, 2},  {493, 0x9012, 13}, {494, 0x9020, 16},
            {495, 0x9030, 16}, {496, 0x9040, 16}, {497, 0x9050, 16}, {498, 0x9060, 4}};
  }
  if (modelo == "KORA" || modelo == "KORAXL") {
    return {{490, 0x00F6, 1}, {500, 0xA000, 3},  {501, 0xA006, 2},  {502, 0xA020, 14},
            {503, 0xA030, 16}, {504, 0xA040, 16}, {505, 0xA050, 16}, {506, 0xA060, 5}};
  }
  if ((modelo == "NWC1" || modelo == "NWL1" || modelo == "NWM1") && !modoModulo) {
    const int64_t direcciones[] = {0x1C00, 0x1C10, 0x1C20, 0x1C30, 0x1C40, 0x1C50, 0x1C60,
                                   0x1C70, 0x1D10, 0x1A00, 0x1A10, 0x1A20, 0x1A30, 0x1FE0};
    std::vector<RangoRespaldo> r;
    int texto = 508;
    for (int64_t d : direcciones) r.push_back({texto++, d, 16});
    return r;
  }
  return {};
}

ResultadoArchivo GrabarRespaldoParametros(Enlace& e, std::string_view archivo,
                                          std::string_view modelo) {
  ResultadoArchivo r;
  if (modelo == "PX" || modelo == "MH") return r;
  std::vector<std::string> lineas;
  for (const RangoRespaldo& rango : RangosRespaldo(modelo, e.estado.ModoModulo)) {
    std::string texto, hex;
    bool ok = true;
    LeerMemoria(e, rango.direccion, rango.bytes, texto, hex, ok);
    lineas.push_back(e.textos[rango.texto] + hex);
  }
  if (!EscribirLineas(e.entorno.Archivo(archivo), lineas))
    return Fallo("No se pudo escribir " + std::string(archivo));
  r.lineas = static_cast<int>(lineas.size());
  return r;
}

std::vector<std::string> ItemsArchivo(const std::vector<std::string>& lineas) {
  std::vector<std::string> items;
  for (const std::string& linea : lineas) {
    std::size_t desde = 0;
    while (desde <= linea.size()) {
      std::size_t coma = linea.find(',', desde);
      std::string item = linea.substr(desde, coma == std::string::npos ? std::string::npos : coma - desde);
      if (!Trim(item).empty()) items.push_back(item);
      if (coma == std::string::npos) break;
      desde = coma + 1;
    }
  }
  return items;
}

ResultadoArchivo SalvarParametros(Enlace& e, std::string_view archivoSalida,
                                  std::string_view archivoLista) {
  const auto salida = e.entorno.Archivo(archivoSalida);
  if (!EscribirLineas(salida, {}))
    return Fallo("No se pudo crear " + std::string(archivoSalida));
  auto lista = LeerLineas(e.entorno.Archivo(archivoLista));
  if (!lista) return Fallo("No existe la lista " + std::string(archivoLista));
  std::vector<std::string> lineas;
  for (const std::string& item : ItemsArchivo(*lista)) {
    const auto direccion = static_cast<int64_t>(Val("&H" + Left(item, 4))) & 0xFFFF;
    auto cuantos = static_cast<int64_t>(Val(Mid(item, 5, 10)));
    if (cuantos > kMaximoBytesRango) cuantos = kMaximoBytesRango;
    std::string texto, hex;
    bool ok = true;
    LeerMemoria(e, direccion, cuantos, texto, hex, ok);
    lineas.push_back(DireccionHex16(direccion) + hex);
  }
  if (!EscribirLineas(salida, lineas)) return Fallo("No se pudo escribir " + std::string(archivoSalida));
  ResultadoArchivo r;
  r.lineas = static_cast<int>(lineas.size());
  return r;
}

ResultadoArchivo EnviarParametros(Enlace& e, std::string_view archivo) {
  auto lineas = LeerLineas(e.entorno.Archivo(archivo));
  if (!lineas) return Fallo("No existe " + std::string(archivo));
  ResultadoArchivo r;
  for (const std::string& item : ItemsArchivo(*lineas)) {
    const std::string limpio = Trim(item);
    if (!EsHex(limpio)) {
      ++r.itemsOmitidos;
      continue;
    }
    e.estado.Comando = "W" + limpio;
    EnviarComando(e, e.config.RelojActual, e.estado.Comando, e.estado.RespuestaOk);
    ++r.lineas;
  }
  r.ok = e.estado.RespuestaOk;
  return r;
}

ResultadoArchivo EnviarArchivoMcf(Enlace& e, std::string_view archivo) {
  auto lineas = LeerLineas(e.entorno.Archivo(archivo));
  if (!lineas) return Fallo("No existe " + std::string(archivo));
  auto items = ItemsArchivo(*lineas);
  if (items.empty()) return Fallo("Archivo vac\xEDo: " + std::string(archivo));
  const std::string hex = Trim(items.front());
  if (!EsHex(hex)) return Fallo("El archivo no es hexadecimal: " + std::string(archivo));
  EscribirMemoriaLarga(e, kDireccionMcf, hex, e.estado.RespuestaOk);
  e.vista.TextoConsola(e.estado.RespuestaOk ? "Comunicacion lograda" : "Problemas de comunicacion");
  ResultadoArchivo r;
  r.ok = e.estado.RespuestaOk;
  r.lineas = 1;
  return r;
}

ResultadoArchivo GrabarArchivoTexto(Enlace& e, std::string_view archivo, std::string_view texto) {
  if (!EscribirLineas(e.entorno.Archivo(archivo), {std::string(texto)}))
    return Fallo("No se pudo escribir " + std::string(archivo));
  return {};
}

}  // namespace vw
