#include "tools/clocksim/clock.h"

#include <algorithm>

#include "tools/clocksim/frame.h"
#include "tools/clocksim/hex.h"

namespace vw::sim {
namespace {

std::string Dos(int n) { return DecimalFijo(static_cast<uint64_t>(n < 0 ? 0 : n), 2); }

// MMddhhmm, as the identification and status answers carry dates.
std::string Sello(const FechaHora& f) { return Dos(f.mes) + Dos(f.dia) + Dos(f.hora) + Dos(f.minuto); }

std::string CincoDigitos(std::string_view serie) {
  std::string s(serie);
  if (s.size() >= 5) return s.substr(s.size() - 5);
  return std::string(5 - s.size(), '0') + s;
}

}  // namespace

std::string_view NombreContestacion(Contestacion c) {
  switch (c) {
    case Contestacion::Ack:
      return "ACK";
    case Contestacion::AckTardio:
      return "ACK tardio";
    case Contestacion::Nak:
      return "NAK";
    case Contestacion::NakBccErroneo:
      return "NAK (BCC)";
    case Contestacion::NakRechazado:
      return "NAK (rechazado)";
    case Contestacion::Silencio:
      return "silencio";
    case Contestacion::ConexionCortada:
      return "conexion cortada";
    case Contestacion::Perdida:
      return "perdida";
  }
  return "?";
}

RelojSimulado::RelojSimulado(const ConfiguracionReloj& c, FuenteTiempo& tiempo)
    : tiempo_(tiempo),
      modelo_(c.modelo),
      serie_(CincoDigitos(c.serie)),
      identificacion_(c.identificacion.size() == 2 ? c.identificacion
                                                   : std::string(IdentificacionPorDefecto(c.modelo))),
      formato_(FormatoDeTarjeta(c.modelo, identificacion_)),
      detrasDeModulo_(c.detrasDeModulo),
      serieEnModulo_(c.serieEnModulo.empty() ? serie_ : CincoDigitos(c.serieEnModulo)),
      serieEnIdentificacion_(c.serieEnIdentificacion.empty() ? serie_ : CincoDigitos(c.serieEnIdentificacion)),
      memoria_(DigitosDireccion(c.modelo) == 6 ? 0x1000000u : 0x10000u),
      fallas_(c.fallasIniciales) {
  const FechaHora ahora = tiempo_.Ahora();
  desfaseSegundos_ = c.hora ? SegundosDesdeOrigen(*c.hora) - SegundosDesdeOrigen(ahora) : c.adelantoSegundos;
  datos_.ultimoBorrado = c.ultimoBorrado.value_or(SumarDias(Hora(), -1));
  anilloEntero_ = c.anilloEntero;
  InicializarMemoria(c.anilloAlto);
  if (!c.textoDisplay.empty()) FijarTextoDisplay(c.textoDisplay);
  if (c.punteroTransmision && TieneAnillo()) {
    const uint32_t p = *c.punteroTransmision;
    if (p >= inicioAnillo_ && p < finAnillo_) punteroTransmision_ = p;
  }
  if (c.anilloUsado) EscribirRondaAnterior();
  const std::vector<Fichada> hechas = GenerarFichadas(modelo_, formato_, c.fichadas, Hora());
  if (modelo_ == Modelo::Mh) {
    // The terminal answers to its serial's value (its low 16 bits: a serial
    // above 65535 is an id the PC never matches).
    ConfiguracionModulo m = c.modulos.empty() ? ConfiguracionModulo{} : c.modulos.front();
    m.terminal = static_cast<uint16_t>(std::stoul(serie_));
    if (!m.hora) m.hora = c.hora;
    int otros = m.otrosEventos;
    for (const Fichada& f : hechas) {
      const FechaHora cuando{f.anio, f.mes, f.dia, f.hora, f.minuto, 0};
      m.eventos.push_back({39, cuando, static_cast<uint32_t>(f.tarjeta)});
      if (otros-- > 0) m.eventos.push_back({7, cuando, static_cast<uint32_t>(f.tarjeta)});
    }
    modulos_.push_back(std::make_unique<ModuloSimulado>(m, tiempo_));
    return;
  }
  for (size_t i = 0; i < c.modulos.size() && i < 2; ++i)
    modulos_.push_back(std::make_unique<ModuloSimulado>(c.modulos[i], tiempo_));
  for (size_t i = 0; modulos_.empty() && i < c.sensoresAnteriores.size() && i < 2; ++i)
    anteriores_.push_back(std::make_unique<ModuloAnteriorSimulado>(c.sensoresAnteriores[i]));
  // The parameter block tells which sensors the clock has.
  const size_t sensores = std::max(modulos_.size(), anteriores_.size());
  if (FamiliaDe(modelo_) == Familia::Vorn && sensores > 0) {
    memoria_.FijarByte(0x9048, 1);
    if (sensores > 1) memoria_.FijarByte(0x9049, 1);
  }
  AgregarFichadas(hechas);
}

ModuloSimulado* RelojSimulado::Modulo(size_t i) { return i < modulos_.size() ? modulos_[i].get() : nullptr; }

ModuloSimulado* RelojSimulado::ModuloActivo() {
  // An MH terminal's module, and a PX or R57 clock's, sit on the clock's
  // own line: no relaying.
  if (modelo_ == Modelo::Mh || modelo_ == Modelo::Px || modelo_ == Modelo::R57) return Modulo(0);
  return relevo_ > 0 ? Modulo(static_cast<size_t>(relevo_ - 1)) : nullptr;
}

ModuloAnteriorSimulado* RelojSimulado::ModuloAnterior(size_t i) {
  return i < anteriores_.size() ? anteriores_[i].get() : nullptr;
}

ModuloAnteriorSimulado* RelojSimulado::ModuloAnteriorActivo() {
  return relevo_ > 0 ? ModuloAnterior(static_cast<size_t>(relevo_ - 1)) : nullptr;
}

bool RelojSimulado::AtiendeDireccion(std::string_view direccion) const {
  return direccion == serie_ || (detrasDeModulo_ && direccion == kDireccionModulo);
}

FechaHora RelojSimulado::Hora() const {
  return FechaHoraDeSegundos(SegundosDesdeOrigen(tiempo_.Ahora()) + desfaseSegundos_);
}

Atencion RelojSimulado::Atender(std::string_view texto) {
  // The last punch as the command finds it (an erase may take it).
  const std::optional<Fichada> ultima = fichadas_.empty() ? std::nullopt : std::optional<Fichada>(fichadas_.back());
  Atencion a = AtenderComando(texto);
  if (!fallas_.ficharTras.empty() && texto == fallas_.ficharTras && --fallas_.ficharVez <= 0) {
    fallas_.ficharTras.clear();
    // A real double punch repeats the last one's card and code; a card
    // given, or a clock with none, takes the first code the model holds.
    const bool repetida = fallas_.tarjetaFichada == 0 && ultima;
    const uint64_t tarjeta = fallas_.tarjetaFichada != 0 ? fallas_.tarjetaFichada : ultima ? ultima->tarjeta : 1;
    const FechaHora h = Hora();
    for (int i = 0; i < std::max(1, fallas_.fichadasJuntas); ++i)
      AgregarFichada(Fichada{tarjeta + static_cast<uint64_t>(i), h.anio, h.mes, h.dia, h.hora, h.minuto,
                             repetida ? ultima->codigo : std::string(CodigoDeFichar(modelo_))});
  }
  if (!fallas_.reubicarTras.empty() && texto == fallas_.reubicarTras) {
    fallas_.reubicarTras.clear();
    const uint32_t otro = inicioAnillo_ == 0xD000 ? 0xB000 : 0xD000;
    ReubicarAnillo(fallas_.inicioReubicado != 0 ? fallas_.inicioReubicado : otro, fallas_.punteroReubicado);
  }
  if (!fallas_.reiniciarTras.empty() && texto == fallas_.reiniciarTras) {
    fallas_.reiniciarTras.clear();
    reinicioPedido_ = true;
  }
  if (!fallas_.borrarMemoriaTras.empty() && texto == fallas_.borrarMemoriaTras) {
    fallas_.borrarMemoriaTras.clear();
    BorrarMemoriaDeFichadas();
  }
  return a;
}

std::optional<FallasReloj::ReinicioBajoPaquete> RelojSimulado::ReinicioBajoPaquete(uint16_t opcode) {
  if (fallas_.reiniciarBajoPaquete == 0 || opcode != fallas_.reiniciarBajoPaquete || --fallas_.reinicioPaqueteVez > 0)
    return std::nullopt;
  if (--fallas_.reiniciosBajoPaquete <= 0) fallas_.reiniciarBajoPaquete = 0;
  return fallas_.bajoPaquete;
}

void RelojSimulado::Reiniciar() {
  TerminarFlujo();
  if (relevo_ == 0) return;
  relevo_ = 0;
  EscribirMemoria(0x8700, std::string(4, '\0'));
}

Atencion RelojSimulado::AtenderComando(std::string_view texto) {
  // The NW ring block is written in two or three commands; the clock takes
  // the new pointers once the PC has moved on to anything else.
  const bool escrituraBloqueNw =
      EsNw(modelo_) && texto.size() >= 5 && texto[0] == 'W' && texto.substr(1, 3) == "1E0";
  if (!escrituraBloqueNw) ConfirmarBloqueNw();
  if (texto != "0") TerminarFlujo();

  if (texto.empty()) return {};
  if (texto == "A") return {true, Identificacion(), false};
  if (texto == "B") return {true, Estado(), false};
  // A fingerprint terminal takes nothing else as a framed command but the
  // rehabilitation after a memory fault ("b", then "Z"): its events, erase
  // and time go through its module.
  if (modelo_ == Modelo::Mh && texto != "b" && texto != "Z") return {};
  // The pass-through: FF and the sensor (00 sensor 1, FF sensor 2) relay
  // the line to that sensor's module, 00 00 ends the relaying.
  if (texto.size() >= 9 && texto.substr(0, 5) == "W8700") {
    const std::string_view b = texto.substr(5, 4);
    relevo_ = b == "FF00" ? 1 : b == "FFFF" ? 2 : 0;
  }
  if (texto == "0") return IniciarFlujo();
  if (texto == "2") return Borrar();
  switch (texto[0]) {
    case '9':
      return LeerBloqueMemoria(texto);
    case 'W':
      return EscribirBloqueMemoria(texto);
    case '1':
      return PonerEnHora(texto);
    case 'b':
      if (texto.size() != 1) return {};
      if (!EsNw(modelo_)) fallas_.errorMemoria = false;
      ++datos_.rehabilitaciones;
      return {true, std::nullopt, false};
    case 'Z':
      if (texto.size() != 1) return {};
      ParametrosPorDefecto();
      ++datos_.parametrosPorDefecto;
      return {true, std::nullopt, false};
    default:
      return ComandoDeLista(texto);
  }
}

std::string RelojSimulado::Identificacion() const {
  if (modelo_ == Modelo::Mh && !modulos_.empty()) return identificacion_ + Sello(modulos_.front()->Hora()) + serieEnIdentificacion_;
  const FechaHora hora = FechaHoraDeSegundos(SegundosDesdeOrigen(Hora()) - fallas_.horaDadaAtrasada);
  std::string id = identificacion_ + Sello(hora) + serieEnIdentificacion_;
  if (EsNw(modelo_) && fallas_.errorMemoria) {
    id[1] = 'E';
    const std::string tipo = (fallas_.tipoErrorNw + "00").substr(0, 2);
    id.replace(2, 2, tipo);
  }
  return id;
}

std::string RelojSimulado::Estado() {
  const size_t registros = std::min(
      modelo_ == Modelo::Mh && !modulos_.empty() ? modulos_.front()->CantidadEventos() : RegistrosTotales(),
      kMaximoRegistros);
  anunciadas_ = registros;
  std::string estado = "0";
  estado += fallas_.errorMemoria && !EsNw(modelo_) ? '2' : '0';
  estado += Sello(datos_.ultimoBorrado);
  estado += '0';
  if (trasBorrado_ && fallas_.cuentaTrasBorrado.size() == 4)
    estado += fallas_.cuentaTrasBorrado;
  else
    estado += fallas_.cuentaEstado.size() == 4 ? fallas_.cuentaEstado : DecimalFijo(registros, 4);
  trasBorrado_ = false;
  return estado;
}

Atencion RelojSimulado::LeerBloqueMemoria(std::string_view texto) {
  const std::string_view digitos = texto.substr(1);
  const bool largo24 = DigitosDireccion(modelo_) == 6;
  // The 24-bit models also take 4-digit reads: the program reads their
  // information block and protocol block that way.
  if (digitos.size() != 4 && !(largo24 && digitos.size() == 6)) return {};
  const auto direccion = NumeroHex(digitos);
  if (!direccion) return {};
  lecturaSinAcuse_ = *direccion;
  return {true, HexDeBytes(LeerMemoria(*direccion, 16)), false};
}

Atencion RelojSimulado::EscribirBloqueMemoria(std::string_view texto) {
  const size_t ancho = static_cast<size_t>(DigitosDireccion(modelo_));
  if (texto.size() < 1 + ancho + 2) return {};
  const auto direccion = NumeroHex(texto.substr(1, ancho));
  const auto bytes = BytesDeHex(texto.substr(1 + ancho));
  if (!direccion || !bytes) return {};
  memoria_.Escribir(*direccion, *bytes);
  NotarEscritura(*direccion, bytes->size());
  return {true, std::nullopt, false};
}

Atencion RelojSimulado::IniciarFlujo() {
  if (EsNw(modelo_)) return {};
  ActualizarMemoria();
  TerminarFlujo();
  const auto registros = RegistrosDeFichadas(fichadas_, formato_);
  // A count shown lower than what the clock holds does not stop it from
  // sending every record it holds.
  const size_t cuantos = fallas_.cuentaEstado.empty()
                             ? std::min(anunciadas_.value_or(registros.size()), registros.size())
                             : registros.size();
  registrosAcusados_ = 0;
  for (size_t i = 0; i < cuantos; ++i)
    flujo_.push_back(DatosRegistro(fichadas_[registros[i].fichada], registros[i], formato_));
  for (int i = 0; i < fallas_.registrosDeMas && !flujo_.empty(); ++i) flujo_.push_back(flujo_.back());
  Atencion a{true, std::nullopt, false};
  if (auto primero = SiguienteRegistro()) {
    a.datos = std::move(primero);
    a.flujo = true;
  }
  return a;
}

std::optional<std::string> RelojSimulado::SiguienteRegistro() {
  if (fallas_.cortarFlujoTras >= 0 && flujoEnviados_ >= static_cast<size_t>(fallas_.cortarFlujoTras)) {
    fallas_.cortarFlujoTras = -1;
    TerminarFlujo();
    return std::nullopt;
  }
  if (flujoEnviados_ >= flujo_.size()) {
    TerminarFlujo();
    return std::nullopt;
  }
  return flujo_[flujoEnviados_++];
}

void RelojSimulado::TerminarFlujo() {
  flujo_.clear();
  flujoEnviados_ = 0;
}

void RelojSimulado::RespuestaAcusada(bool flujo) {
  if (flujo) {
    registrosAcusados_ = std::max(registrosAcusados_.value_or(0), flujoEnviados_);
  } else if (lecturaSinAcuse_) {
    lecturasAcusadas_.insert(*lecturaSinAcuse_);
  }
  lecturaSinAcuse_.reset();
}

size_t RelojSimulado::FichadasPorBorrar(size_t anunciadas) const {
  const size_t porFichada = formato_.partida ? 2 : 1;
  if (fallas_.borraTodo) return fichadas_.size();
  if (!fallas_.borraAcusadas) return anunciadas / porFichada;
  // Record by record: the first records acknowledged.
  if (registrosAcusados_) return std::min(*registrosAcusados_, anunciadas) / porFichada;
  // From memory: the first punches whose every ring byte lies in a block
  // whose read was acknowledged.
  auto acusado = [&](uint32_t a) {
    auto it = lecturasAcusadas_.upper_bound(a);
    return it != lecturasAcusadas_.begin() && a - *std::prev(it) < 16;
  };
  size_t n = 0;
  if (TieneAnillo())
    for (; n < anillo_.fichadasEscritas && n < anunciadas / porFichada; ++n) {
      bool todo = true;
      for (size_t b = anillo_.inicioGrupo[n]; b < anillo_.finGrupo[n] && todo; ++b)
        todo = acusado(DireccionEnAnillo(b));
      if (!todo) break;
    }
  return n;
}

Atencion RelojSimulado::Borrar() {
  ActualizarMemoria();
  // The clock erases what it announced; punches read at the clock after its
  // status answer stay for the next session.
  const size_t registros = std::min(anunciadas_.value_or(RegistrosTotales()), RegistrosTotales());
  QuitarFichadas(FichadasPorBorrar(registros));
  registrosAcusados_.reset();
  lecturasAcusadas_.clear();
  trasBorrado_ = true;
  return {true, std::nullopt, false};
}

Atencion RelojSimulado::PonerEnHora(std::string_view texto) {
  // "1", yyMMdd, weekday digit, hhmmss.
  if (texto.size() != 14 || !SoloDigitos(texto.substr(1))) return {};
  auto n = [&](size_t i) { return (texto[i] - '0') * 10 + (texto[i + 1] - '0'); };
  FechaHora f{2000 + n(1), n(3), n(5), n(8), n(10), n(12)};
  if (!EsValida(f)) return {};
  desfaseSegundos_ = SegundosDesdeOrigen(f) - SegundosDesdeOrigen(tiempo_.Ahora());
  datos_.puestasEnHora.push_back({f, texto[7] - '0'});
  return {true, std::nullopt, false};
}

void RelojSimulado::Registrar(std::string_view texto, Contestacion c) {
  comandos_.push_back({std::string(texto), c});
  if (comandos_.size() > kMaximoComandosGuardados) comandos_.pop_front();
  ++comandosTotales_;
}

bool RelojSimulado::AgregarFichada(const Fichada& f) { return AgregarFichadas({f}) == 1; }

size_t RelojSimulado::AgregarFichadas(const std::vector<Fichada>& fichadas) {
  ConfirmarBloqueNw();
  const size_t antes = fichadas_.size();
  const uint64_t tope = TarjetaMaxima(modelo_, formato_);
  const size_t porFichada = formato_.partida ? 2 : 1;
  for (const Fichada& f : fichadas) {
    if (!CodigoValidoParaModelo(modelo_, f.codigo) || f.tarjeta > tope) continue;
    if ((fichadas_.size() + 1) * porFichada > kMaximoRegistros) break;
    fichadas_.push_back(f);
  }
  anilloSucio_ = true;
  if (TieneAnillo()) {
    DibujarAnillo();
    // What did not fit in the ring was never stored: the clock was full.
    if (anillo_.fichadasEscritas < fichadas_.size()) {
      fichadas_.resize(std::max(anillo_.fichadasEscritas, antes));
      anilloSucio_ = true;
    }
  }
  return fichadas_.size() - antes;
}

void RelojSimulado::QuitarFichadas(size_t cuantas) {
  cuantas = std::min(cuantas, fichadas_.size());
  const std::vector<Fichada> quedan(fichadas_.begin() + static_cast<std::ptrdiff_t>(cuantas), fichadas_.end());
  if (TieneAnillo()) {
    // The erase only moves the transmit pointer: the records kept stay
    // where they are. The pointer goes to where the records the kept
    // punches need begin (the month or minute count in force there is the
    // header's, so a date record before the first one may be passed over).
    if (cuantas >= anillo_.fichadasEscritas) {
      punteroTransmision_ = punteroFin_;
    } else {
      const AnilloEscrito nuevo = AnilloDe(quedan);
      const size_t fin = anillo_.finGrupo[cuantas];
      const size_t desde = nuevo.fichadasEscritas > 0 && nuevo.finGrupo[0] <= fin - anillo_.inicioGrupo[cuantas]
                               ? fin - nuevo.finGrupo[0]
                               : anillo_.inicioGrupo[cuantas];
      punteroTransmision_ = DireccionEnAnillo(desde);
    }
  }
  fichadas_ = quedan;
  datos_.fichadasBorradas += cuantas;
  ++datos_.borrados;
  datos_.ultimoBorrado = Hora();
  anunciadas_.reset();
  anilloSucio_ = true;
}

size_t RelojSimulado::RegistrosTotales() const {
  return fichadas_.size() * (formato_.partida ? 2 : 1);
}

DatosReloj RelojSimulado::Datos() {
  ActualizarMemoria();
  DatosReloj d = datos_;
  d.serie = serie_;
  d.modelo = modelo_;
  d.identificacion = Identificacion();
  d.detrasDeModulo = detrasDeModulo_;
  d.hora = Hora();
  d.fichadas = fichadas_;
  d.comandos.assign(comandos_.begin(), comandos_.end());
  d.comandosTotales = comandosTotales_;
  d.fallas = fallas_;
  if (EsNw(modelo_)) d.tarjetas["HAB"] = TarjetasNwEnMemoria();
  return d;
}

}  // namespace vw::sim
