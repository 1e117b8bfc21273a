#include "punches/punch_output.h"

#include <system_error>

#include "core/error_texts.h"
#include "core/logs.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

namespace {

// The locked append's actions share one budget of failures per write; after
// each failure the windows keep running for a second before the same action
// is tried again.
class Reintentos {
 public:
  explicit Reintentos(const SalidaFichadas& s) : s_(s) {}
  template <class Accion>
  bool Hacer(Accion&& accion) {
    for (;;) {
      if (accion()) return true;
      if (++fallos_ >= kMaxFallosAgregado) return false;
      Esperar(s_.entorno.tiempo, s_.entorno.bomba, s_.espera, 1.0);
    }
  }

 private:
  const SalidaFichadas& s_;
  int fallos_ = 0;
};

ResultadoEscritura Fallo(FalloEscritura fallo, std::string detalle) {
  ResultadoEscritura r;
  r.fallo = fallo;
  r.detalle = std::move(detalle);
  r.capturaPendiente = true;
  return r;
}

void RegistrarError(const Entorno& entorno, int numero, const std::string& detalle) {
  GrabarError(entorno, kRutinaEscritor, numero, DescripcionError(numero) + " (" + detalle + ")");
}

}  // namespace

bool QuitarSufijoLateral(std::string& nombre) {
  const int64_t p = InStr(nombre, kSufijoArchivoLateral);
  if (p == 0) return false;
  nombre = Trim(Left(nombre, p - 1));
  return true;
}

bool EsLibroExcel(std::string_view nombre) { return UCase(Right(nombre, 3)) == "XLS"; }

std::string NombreArchivoLateral(std::string_view serie) {
  return std::string(serie) + std::string(kTerminacionArchivoLateral);
}

std::optional<std::string> ElegirNombreNumerado(const Entorno& entorno, std::string_view nombre) {
  if (Right(nombre, 3) != kMarcaNumeracion) return std::string(nombre);
  const std::string base = Left(nombre, static_cast<int64_t>(nombre.size()) - 3);
  for (int n = 0; n < kMaxNumerados; ++n) {
    std::string candidato = base + Cero(n, 3);
    std::error_code ec;
    if (!std::filesystem::exists(entorno.Archivo(candidato), ec)) return candidato;
  }
  return std::nullopt;
}

bool EsArchivoSage(std::string_view nombre) { return UCase(nombre) == kArchivoSage; }

std::string EncabezadosSage(std::string_view identificacion, std::string_view estado) {
  std::string primero(identificacion);
  if (primero.size() >= 2) primero[1] = '0';
  return "*" + primero + "*" + std::string(estado);
}

std::string CerrarBloque(std::string bloque) {
  if (!bloque.empty() && (bloque.size() < 2 || bloque.compare(bloque.size() - 2, 2, "\r\n") != 0))
    bloque += "\r\n";
  return bloque;
}

ResultadoEscritura EntregarBloque(const SalidaFichadas& s, const std::string& nombre,
                                  const std::string& objetivo, std::string_view bloque) {
  const auto destino = s.entorno.Archivo(nombre);
  const auto bandera = s.ArchivoFlagWriting.empty() ? std::filesystem::path()
                                                    : s.entorno.Archivo(s.ArchivoFlagWriting);
  if (s.cifrado && !(s.EncriptarArchivo && *s.EncriptarArchivo)) {
    RegistrarError(s.entorno, 5, "cifrado no disponible para " + nombre);
    return Fallo(FalloEscritura::ServicioFaltante, "cifrado no disponible");
  }

  Reintentos reintentos(s);
  std::optional<ArchivoBloqueado> archivo;
  std::string motivo;
  if (!reintentos.Hacer([&] { return (archivo = ArchivoBloqueado::Abrir(destino, &motivo)).has_value(); }))
    return Fallo(FalloEscritura::ArchivoOcupado, motivo);

  bool banderaEscrita = false;
  // Ends the locked pass; a failed one leaves no file where there was none.
  auto terminar = [&](bool exito) {
    archivo->Cerrar(!exito);
    if (banderaEscrita) {
      std::error_code ec;
      if (!std::filesystem::remove(bandera, ec) && ec)
        RegistrarError(s.entorno, 75, "no se pudo borrar " + bandera.string());
    }
  };

  if (!bandera.empty()) {
    const std::string contenido = nombre + std::string(kTextoEnUso) + "\r\n";
    if (!reintentos.Hacer([&] { return ReemplazarArchivo(bandera, contenido); })) {
      terminar(false);
      return Fallo(FalloEscritura::ArchivoOcupado, "no se pudo escribir " + bandera.string());
    }
    banderaEscrita = true;
  }

  if (s.cifrado) {
    // The enciphered file is replaced whole: the old one stays until the new
    // one is complete on the disk.
    if (!reintentos.Hacer([&] { return (*s.EncriptarArchivo)(destino, bloque); })) {
      terminar(false);
      const std::string detalle = "no se pudo cifrar " + destino.string();
      RegistrarError(s.entorno, 75, detalle);
      return Fallo(FalloEscritura::Cifrado, detalle);
    }
  } else if (s.anuncios != nullptr && s.anuncios->YaHecho(destino, bloque)) {
    // A run that stopped before it could record this append made it: the
    // lines are in the punch file once already.
  } else {
    if (s.anuncios != nullptr) s.anuncios->Anunciar({{destino, bloque}});
    if (!reintentos.Hacer([&] { return archivo->Agregar(bloque, s.escribir); })) {
      terminar(false);
      return Fallo(FalloEscritura::ArchivoOcupado, "no se pudo agregar a " + destino.string());
    }
  }
  terminar(true);

  // From here the lines are in the punch file: what follows cannot undo
  // that, so its failures are logged and the write still succeeded.
  if (!objetivo.empty()) {
    const auto rutaObjetivo = s.entorno.Archivo(objetivo);
    std::error_code ec;
    if (!std::filesystem::exists(rutaObjetivo, ec)) {
      const auto lateral = LeerArchivo(destino);
      if (!lateral || !ReemplazarArchivo(rutaObjetivo, *lateral))
        RegistrarError(s.entorno, 75, "no se pudo copiar " + destino.string() + " a " +
                                          rutaObjetivo.string());
    }
  }

  ResultadoEscritura r;
  r.ok = true;
  return r;
}

}  // namespace vw
