#include "link/model.h"

#include "link/identification.h"
#include "link/link_support.h"
#include "link/memory.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

namespace {

constexpr int kLargoParametros = 256;  // hex digits of the 128-byte block

// "serial=model" of the clock in ModelosPorSerie. An NW clock is recorded
// as what it is, by the dialogue's rule that alone knows it (the
// connection's takes "CO" for a VRN8, "MO" for an R57 and "LO" for
// nothing), so that the clocks editor knows how many cards it holds.
void AnotarModelo(Enlace& e, int actual, Modelo modelo) {
  const Modelo anotado = ModeloNw(e.estado.IdentReloj.texto).value_or(modelo);
  AnotarModeloPorSerie(e.ajustes, e.config.ConfiguracionArchivo[actual][campo::NumeroSerie] + "=" +
                                      std::string(NombreModelo(anotado)));
}

}  // namespace

DiferenciaReloj CalcularDiferencia(std::string_view digitos, const FechaHora& pc) {
  auto par = [&](int desde) { return static_cast<int64_t>(Val(Mid(digitos, desde, 2))); };
  int64_t mes = par(1), dia = par(3), hora = par(5), minuto = par(7), segundo = par(9);
  if (segundo < 59) segundo += 1;
  int64_t reloj = ((hora * 3600 + minuto * 60 + segundo) % 86400 + 86400) % 86400;
  int64_t ahora = pc.hora * 3600 + pc.minuto * 60 + pc.segundo;
  // DateSerial: month 0 is December of the year before, day 0 the last day
  // of the month before, month 13 January of the next year.
  int64_t anio = pc.anio + (mes - 1 >= 0 ? (mes - 1) / 12 : -((12 - mes) / 12));
  int64_t m = ((mes - 1) % 12 + 12) % 12 + 1;
  int64_t fechaReloj = NumeroDia(static_cast<int>(anio), static_cast<int>(m), 1) + dia - 1;
  int64_t fechaPc = NumeroDia(pc.anio, pc.mes, pc.dia);
  return DiferenciaReloj{ahora - reloj, fechaPc - fechaReloj};
}

void AnotarModeloPorSerie(ValoresAjustes& ajustes, const std::string& entrada) {
  if (!ajustes.ModelosPorSerie.Contiene(entrada)) ajustes.ModelosPorSerie.Agregar(entrada);
}

ResultadoEnlace ReconocerEquipo(Enlace& e, int actual, const Cancelacion& cancelar) {
  auto& s = e.estado;
  auto& cfg = e.config;
  const Identificacion id = IdentificarEquipo(e, actual, cancelar);
  s.IdentOk = id.okA;
  s.EstadoOk = id.okB;
  s.IdentReloj = id.ident;
  s.EstadoReloj = id.estado;
  if (!s.IdentOk) {
    s.RelojConectado = 0;
    return id.resultado;
  }
  ResultadoEnlace r = id.resultado;
  const ModeloDecidido m = DecidirModelo(s.IdentReloj.texto, s.ModeloReloj, s.DigitosTarjeta);
  s.ModeloReloj = m.modelo;
  s.DigitosTarjeta = m.digitos;

  if (!s.DireccionModulo.empty()) {
    s.ModoModulo = true;
    s.RelojConectado = r ? actual : 0;
    return r;
  }

  s.SerieReloj = s.IdentReloj.serie;
  cfg.ConfiguracionArchivo[actual][campo::NumeroSerie] = s.SerieReloj;

  const RasgosModelo& mapa = Rasgos(s.ModeloReloj);
  if (mapa.bloqueParametros == 0) {
    // Nothing more to read for this model. A mark left on another record
    // would let that record's next connection skip opening its own line
    // while this one is open, so it is cleared.
    if (s.RelojConectado != actual) s.RelojConectado = 0;
    if (ModeloNw(s.IdentReloj.texto)) AnotarModelo(e, actual, s.ModeloReloj);
    return r;
  }

  // Every read is made, as far as it goes, but the first that failed is the
  // result: a block that did not come must not be taken for this clock's
  // because the time and information reads after it were answered.
  auto anotar = [&r](const ResultadoEnlace& lectura) {
    if (r) r = lectura;
  };
  LecturaMemoria bloque = LeerMemoria(e, actual, mapa.bloqueParametros, 128, cancelar);
  anotar(bloque.resultado);
  bloque.hex.resize(kLargoParametros, ' ');
  s.ParametrosEquipo = bloque.hex;
  EscribirLineas(e.entorno.Archivo(kArchivoProtVars), {s.ParametrosEquipo});

  std::string digitos;
  if (mapa.horaReloj == 0) {
    digitos = s.IdentReloj.fechaHora + "00";
  } else {
    LecturaMemoria hora = LeerMemoria(e, actual, mapa.horaReloj, 10, cancelar);
    anotar(hora.resultado);
    hora.hex.resize(20, '0');  // digits a failed read did not bring count as 0
    if (mapa.horaEmpaquetada) {
      digitos = hora.hex.substr(0, 10);
    } else {
      for (std::size_t i = 1; i < 20; i += 2) digitos += hora.hex[i];
    }
  }
  DiferenciaReloj d = CalcularDiferencia(digitos, e.entorno.tiempo.Ahora());
  s.DiferenciaHora[static_cast<std::size_t>(actual)] = d.segundos;
  s.DiferenciaFecha[static_cast<std::size_t>(actual)] = d.dias;

  if (mapa.bloqueInformacion) {
    LecturaMemoria info = LeerMemoria(e, actual, kBloqueInformacion, 150, cancelar);
    anotar(info.resultado);
    info.hex.resize(kLargoParametros, ' ');
    s.InicioAnilloFichadas = info.hex.substr(2 * kByteInicioAnillo, 2);
  }

  AnotarModelo(e, actual, s.ModeloReloj);
  s.RelojConectado = r ? actual : 0;
  return r;
}

}  // namespace vw
