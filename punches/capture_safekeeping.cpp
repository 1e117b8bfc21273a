#include "punches/capture_safekeeping.h"

#include <system_error>

#include "config/configured_clock.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "punches/capture_files.h"
#include "punches/capture_line.h"

namespace vw {

namespace {

void BorrarCaptura(const Entorno& entorno) {
  std::error_code ec;
  std::filesystem::remove(entorno.Archivo(kArchivoCaptura), ec);
}

// A separation punch file given by name alone that is still there from an
// earlier capture is deleted before this capture is written, so that the
// separator splits this capture's lines and nothing twice. (Its lines are
// in the history and daily files already.) A name with a folder is left
// alone.
bool BorrarSeparacionAnterior(const Entorno& entorno, const std::string& archivoFichadas) {
  const std::filesystem::path nombre(archivoFichadas);
  if (archivoFichadas.empty() || nombre.has_parent_path() || nombre.filename() != nombre) return false;
  const std::filesystem::path ruta = entorno.Archivo(archivoFichadas);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(ruta, ec)) return false;
  return std::filesystem::remove(ruta, ec) && !ec;
}

}  // namespace

bool ArchivoDeSeparacion(std::string_view archivoFichadas, std::string_view serieReloj) {
  return InStr(UCase(archivoFichadas), "SEP" + std::string(serieReloj)) > 0;
}

ResultadoCaptura AsegurarCaptura(ContextoCaptura& cx, const CapturaReloj& c) {
  const Entorno& entorno = cx.entorno;
  ResultadoCaptura r;
  r.archivoFichadas = c.registro[campo::ArchivoRegistraciones];
  r.historico = AgregarHistorico(entorno, cx.DirectorioACU, c.historico);
  // Without its history lines a capture is not safe: nothing else is
  // written, and the clock keeps its punches.
  if (!c.completa || !r.historico) return r;

  // What cannot be a punch is kept, and kept apart, before the clock may
  // lose it.
  r.rechazadas = static_cast<int>(c.rechazadas.size());
  r.rechazadasGuardadas = GuardarBadFichadas(entorno, c.registro[campo::NumeroSerie], entorno.tiempo.Ahora(),
                                             c.rechazadas);
  if (!r.rechazadasGuardadas && !c.rechazadasEnHistorico) {
    r.rechazadasAlHistorico = AgregarHistorico(entorno, cx.DirectorioACU, c.rechazadas);
    if (!r.rechazadasAlHistorico) return r;
  }

  // Lost lines of this clock go first; they leave Perdidas.txt only once
  // this capture is safe.
  Perdidas perdidas;
  if (c.conPerdidas) perdidas = LeerPerdidas(entorno, c.SerieReloj);
  std::vector<std::string> captura = perdidas.propias;
  const std::vector<std::string> leidas = c.tarjetaPartida ? UnificarFichadas(c.lineas, c.digitosTarjeta) : c.lineas;
  captura.insert(captura.end(), leidas.begin(), leidas.end());
  r.lineas = static_cast<int>(captura.size());
  r.perdidasRepuestas = static_cast<int>(perdidas.propias.size());
  r.separacion = ArchivoDeSeparacion(r.archivoFichadas, c.SerieReloj);
  if (r.separacion) r.separacionAnteriorBorrada = BorrarSeparacionAnterior(entorno, r.archivoFichadas);

  const auto rutaCaptura = entorno.Archivo(kArchivoCaptura);
  BorrarCaptura(entorno);
  if (!EscribirLineas(rutaCaptura, captura)) {
    r.capturaNoEscrita = true;
    r.falloArchivo = "no se pudo escribir " + std::string(kArchivoCaptura);
  } else {
    ContextoEscritor cxw{entorno,    cx.espera,           cx.escritor,           c.registro,
                         cx.TablaCambioCodigos, cx.ArchivoFlagWriting, cx.servicios};
    const ResultadoEscritura escrita = Pasar_A_Archivo_De_Proceso(cxw, kArchivoCaptura, r.archivoFichadas,
                                                                  c.modelo, c.identificacion, c.estado);
    if (escrita.ok) {
      r.seguro = true;
      if (r.separacion) {
        if (cx.Separar)
          r.separado = cx.Separar(r.archivoFichadas);
        else
          r.separacionDisponible = false;
      }
      r.diarios = AcumularPorDia(entorno, rutaCaptura, LeerReloj(c.registro).opciones, cx.DirectorioACU);
      r.perdidasActualizadas = QuitarDePerdidas(entorno, perdidas.propias);
    } else {
      r.falloArchivo = escrita.detalle;
      // The lines as the writer left them in the capture file (a filter may
      // have rewritten it), or as they were handed over.
      const auto escritas = LeerLineas(rutaCaptura);
      if (GuardarEnPerdidas(entorno, perdidas.propias, escritas ? *escritas : captura)) {
        r.seguro = true;
        r.enPerdidas = true;
      }
    }
    BorrarCaptura(entorno);
  }
  return r;
}

}  // namespace vw
