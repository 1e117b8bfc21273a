/*
 * Saves a clock's memory to a text file and sends such a file's lines back to a clock. Dumping
 * goes range by range through VolcarRango, gathering lines under a header and writing them at the
 * end. Resending has two stages: the file's lines become write commands, then these go out in
 * order, each tried again up to a limit. In both directions the first block or line that finally
 * fails stops the work.
 */
#include "parameters/technician_dump.h"

#include "link/link_support.h"
#include "link/memory.h"
#include "link/memory_dump.h"
#include "core/waits.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

// Each end is exclusive: blocks are 16 bytes, so the last one before 0x10000 starts at 0xFFF0.
std::vector<std::pair<int64_t, int64_t>> RangosVolcadoTecnico(Modelo modelo) {
  if (Rasgos(modelo).nw) return {{0x0000, 0x2000}, {0x8000, 0x10000}};
  return {{0x8000, 0x10000}};
}

VolcadoTecnico VolcarMemoriaTecnico(Enlace& e, const RelojEnMano& reloj, const std::string& motivo,
                                    const std::function<void(int porcentaje)>& progreso,
                                    const Cancelacion& cancelar) {
  VolcadoTecnico v;
  v.nombre = NombreDump(e.entorno, SerieDelReloj(reloj));
  // Without a file name the clock is not contacted.
  if (v.nombre.empty()) return v;
  v.linea = AsegurarReloj(e, reloj, cancelar);
  if (!v.linea) return v;
  const int indice = reloj.indice;
  std::vector<std::string> lineas = EncabezadoDump(e.entorno.tiempo.Ahora(), std::string(NombreModelo(reloj.modelo)),
                                                   motivo, e.config.ConfiguracionArchivo[indice]);
  const std::size_t encabezado = lineas.size();
  v.completo = true;
  for (const auto& [desde, hasta] : RangosVolcadoTecnico(reloj.modelo)) {
    OpcionesVolcado op;
    op.cancelado = [&] { return cancelar.Pedida(); };
    // The range's ends by value: not every compiler lets a lambda capture
    // a structured binding.
    op.leido = [&progreso, desde = desde, hasta = hasta](int64_t a) {
      // Measured against the range's last block, so that block gives 100; an NW model, with two
      // ranges, runs from 0 to 100 twice.
      if (progreso) progreso(static_cast<int>(100 * (a - desde) / (hasta - 16 - desde)));
    };
    v.completo = VolcarRango(
        [&](int64_t a) -> std::optional<std::string> {
          const ResultadoEnlace r = LeerBloque(e, indice, a, cancelar);
          if (r) return r.datos;
          return std::nullopt;
        },
        desde, hasta, op, lineas);
    if (!v.completo) break;
  }
  // A cancel that comes after the last block was read does not count.
  v.cancelado = !v.completo && cancelar.Pedida();
  v.lineasDatos = lineas.size() - encabezado;
  // Written even when incomplete, so the blocks read before a failure are kept.
  v.escrito = EscribirLineas(e.entorno.Archivo(v.nombre), lineas);
  return v;
}

ReenvioDump LineasReenvio(const std::vector<std::string>& lineas) {
  ReenvioDump r;
  bool enviando = false;
  for (const std::string& linea : lineas) {
    if (!enviando) {
      // Skips the header and lower addresses up to the first line at 0x9000. The mask gives the
      // same address whether Val returns 36864 or the signed 16-bit -28672.
      if (linea.size() < 4 || !EsHex(linea.substr(0, 4)) || (static_cast<int64_t>(Val("&H" + linea.substr(0, 4))) & 0xFFFF) != 0x9000)
        continue;
      enviando = true;
    }
    // 4 address digits plus 32 for 16 bytes. Once sending has begun, any other line is counted as
    // rejected and left out.
    if (linea.size() != 36 || !EsHex(linea)) {
      ++r.lineasRechazadas;
      continue;
    }
    r.comandos.push_back("W" + linea);
  }
  return r;
}

std::optional<ReenvioDump> LeerReenvioDump(const Entorno& entorno, const std::string& nombre) {
  const auto lineas = LeerLineas(entorno.Archivo(nombre));
  if (!lineas) return std::nullopt;
  return LineasReenvio(*lineas);
}

ResultadoReenvio ReenviarDump(Enlace& e, const RelojEnMano& reloj, const std::vector<std::string>& comandos,
                              const std::function<void(const std::string& linea)>& enviando,
                              const Cancelacion& cancelar) {
  ResultadoReenvio r;
  // An empty list of commands therefore ends as a success.
  r.resultado = Logrado(reloj.indice, "");
  for (const std::string& comando : comandos) {
    if (enviando) enviando(comando.substr(1));
    for (int intento = 1;; ++intento) {
      r.resultado = EnviarAlReloj(e, reloj, comando, cancelar);
      // When nothing was sent, trying again is pointless, so this leaves before the retry tests.
      if (NadaEnviado(r.resultado)) return r;
      if (r.resultado || r.resultado.Cancelado() || intento >= kIntentosLineaDump) break;
      // The pause before the line is sent again is the resend's: nothing
      // started from its window events takes the line meanwhile.
      const OcupacionLinea ocupada(e.estado);
      if (!Esperar(e.entorno.tiempo, e.entorno.bomba, e.espera, 1) || cancelar.Pedida()) break;
    }
    // Later lines are not sent after a failed one, so `enviadas` counts the lines that succeeded
    // from the start of the list.
    if (!r.resultado) return r;
    ++r.enviadas;
  }
  return r;
}

}  // namespace vw
