#include "punches/daily_files.h"

#include <system_error>
#include <vector>

#include "core/logs.h"
#include "platform/date_time.h"
#include "platform/folder_lock.h"
#include "platform/program_folder.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "punches/punch_codes.h"

namespace vw {

namespace {

constexpr std::string_view kRutina = "AcumularPorDia";
constexpr int kErrorTipos = 13;   // "Tipos incompatibles": a line that is no punch
constexpr int kErrorArchivo = 75; // "Error de acceso a la ruta o al archivo"
constexpr int kErrorMemoria = 9;  // "Subíndice fuera de rango": the day table is full
// A capture file of garbage must not flood the error log: past this many
// lines of one run the rest are counted in one closing line.
constexpr int kLineasDeErrorPorCorrida = 20;

// A line from a clock may hold any byte; the error log gets a readable,
// bounded copy of it.
std::string TextoParaRegistro(std::string_view linea) {
  std::string s;
  for (char c : linea.substr(0, 60)) {
    const auto u = static_cast<unsigned char>(c);
    s += (u < 0x20 || u == 0x7F) ? '?' : c;
  }
  if (linea.size() > 60) s += "...";
  return s;
}

// One day of the run: its file and its lines in file order.
struct DiaDeCorrida {
  std::string yyMMdd;
  std::vector<std::string> lineas;
};

}  // namespace

std::string PrefijoDiario(int64_t opcionesReloj) {
  return std::string((opcionesReloj & OpcionEquipoComedor) ? kPrefijoComedor : kPrefijoAsistencia);
}

std::optional<std::string> DiaDeCaptura(std::string_view lineaCaptura) {
  const size_t b = lineaCaptura.find(' ');
  if (b == std::string_view::npos) return std::nullopt;
  const std::string_view f = lineaCaptura.substr(b + 1);  // dd/MM/yy
  int64_t dia = 0;
  if (!LeerFechaDiaria(f, dia)) return std::nullopt;
  std::string r;
  r += f.substr(6, 2);
  r += f.substr(3, 2);
  r += f.substr(0, 2);
  return r;
}

std::filesystem::path ArchivoDiario(const Entorno& entorno, std::string_view directorioACU,
                                    std::string_view prefijo, std::string_view yyMMdd) {
  std::string nombre(directorioACU);
  nombre += prefijo;
  nombre += yyMMdd;
  nombre += kExtensionDiaria;
  return ResolverNombre(entorno.carpeta, nombre);
}

ResultadoAcumulacion AcumularPorDia(const Entorno& entorno,
                                    const std::filesystem::path& archivoCaptura,
                                    int64_t opcionesReloj, std::string_view directorioACU,
                                    AnunciosDeAgregado* anuncios) {
  ResultadoAcumulacion r;
  std::error_code ec;
  if (!std::filesystem::exists(archivoCaptura, ec)) return r;

  int lineasDeError = 0;
  auto registrar = [&](int numero, const std::string& descripcion) {
    if (lineasDeError++ < kLineasDeErrorPorCorrida) GrabarError(entorno, kRutina, numero, descripcion);
  };

  const auto lineas = LeerLineas(archivoCaptura);
  if (!lineas) {
    r.ok = false;
    registrar(kErrorArchivo, "No se pudo leer " + archivoCaptura.string());
    return r;
  }

  // Every copy that shares the folder appends to the daily files, and a
  // correction save rewrites them, under the daily-files lock.
  const CerrojoDiarios cerrojo(entorno.carpeta);

  // Lines are gathered per day first, so each daily file gets one append.
  std::vector<DiaDeCorrida> dias;
  std::vector<std::string> otroDia;
  bool tablaLlena = false;
  for (size_t n = 0; n < lineas->size(); ++n) {
    const std::string& linea = (*lineas)[n];
    if (Trim(linea).empty()) continue;
    const auto dia = DiaDeCaptura(linea);
    if (!dia) {
      // Its day is unknown: it must not name a file, and must not be lost.
      otroDia.push_back(LineaAcumulada(linea).value_or(linea));
      ++r.lineasSinFecha;
      registrar(kErrorTipos, "Fecha no v\xE1lida en la l\xEDnea " + std::to_string(n + 1) +
                                 " de la captura: " + TextoParaRegistro(linea));
      continue;
    }
    const std::string acumulada = *LineaAcumulada(linea);
    DiaDeCorrida* destino = nullptr;
    for (auto& d : dias)
      if (d.yyMMdd == *dia) destino = &d;
    if (!destino && static_cast<int>(dias.size()) < kMaximoDiasPorCorrida) {
      dias.push_back({*dia, {}});
      destino = &dias.back();
    }
    if (destino) {
      destino->lineas.push_back(acumulada);
    } else {
      if (!tablaLlena)
        registrar(kErrorMemoria, "La captura tiene m\xE1s de " + std::to_string(kMaximoDiasPorCorrida) +
                                     " d\xED" "as; los dem\xE1s van a " + std::string(kArchivoOtroDia));
      tablaLlena = true;
      otroDia.push_back(acumulada);
    }
  }

  // Each append as bytes, so that it can be told before it is made and
  // known again when a run that stopped has made it already.
  struct Agregado {
    std::filesystem::path archivo;
    std::string bytes;
    bool hecho = false;
  };
  auto preparar = [&](std::filesystem::path archivo, const std::vector<std::string>& l) {
    Agregado a{std::move(archivo), UnirLineas(l)};
    a.hecho = anuncios != nullptr && anuncios->YaHecho(a.archivo, a.bytes);
    return a;
  };
  auto anunciar = [&](const std::vector<Agregado>& agregados) {
    if (anuncios == nullptr) return;
    std::vector<AnunciosDeAgregado::Agregado> nuevos;
    for (const Agregado& a : agregados)
      if (!a.hecho) nuevos.push_back({a.archivo, a.bytes});
    if (!nuevos.empty()) anuncios->Anunciar(nuevos);
  };

  const std::string prefijo = PrefijoDiario(opcionesReloj);
  std::vector<Agregado> diarios;
  for (const auto& d : dias) diarios.push_back(preparar(ArchivoDiario(entorno, directorioACU, prefijo, d.yyMMdd), d.lineas));
  anunciar(diarios);
  for (size_t i = 0; i < dias.size(); ++i) {
    const auto& d = dias[i];
    const auto& archivo = diarios[i].archivo;
    if (archivo.has_parent_path()) CrearCarpeta(archivo.parent_path());
    if (diarios[i].hecho || AgregarLineas(archivo, d.lineas)) {
      r.lineasEnDiarios += static_cast<int>(d.lineas.size());
    } else {
      r.ok = false;
      registrar(kErrorArchivo, "No se pudo agregar a " + archivo.string() + "; sus " +
                                   std::to_string(d.lineas.size()) + " l\xEDneas van a " +
                                   std::string(kArchivoOtroDia));
      otroDia.insert(otroDia.end(), d.lineas.begin(), d.lineas.end());
    }
  }

  const auto archivoOtroDia = entorno.Archivo(kArchivoOtroDia);
  if (!otroDia.empty()) {
    const Agregado otro = preparar(archivoOtroDia, otroDia);
    anunciar({otro});
    if (otro.hecho || AgregarLineas(archivoOtroDia, otroDia)) {
      r.lineasEnOtroDia = static_cast<int>(otroDia.size());
    } else {
      r.ok = false;
      r.lineasPerdidas = static_cast<int>(otroDia.size());
      registrar(kErrorArchivo, "No se pudo agregar a " + archivoOtroDia.string() + "; " +
                                   std::to_string(otroDia.size()) + " l\xEDneas sin guardar");
    }
  }
  if (std::filesystem::is_regular_file(archivoOtroDia, ec) &&
      std::filesystem::file_size(archivoOtroDia, ec) == 0 && !ec)
    std::filesystem::remove(archivoOtroDia, ec);

  if (lineasDeError > kLineasDeErrorPorCorrida)
    GrabarError(entorno, kRutina, kErrorTipos,
                std::to_string(lineasDeError - kLineasDeErrorPorCorrida) + " errores m\xE1s en esta captura");
  return r;
}

}  // namespace vw
