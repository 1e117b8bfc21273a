/*
 * Plays the module's side of the packet protocol in memory: a packet goes into Recibir and what
 * goes back is returned as a list, each item with a delay. Recibir checks both check words, spends
 * the fault counters and passes a sound command to Atender, which reads or changes the stored
 * state and returns an opcode with data for Paquete to frame. Enrolment spans several commands,
 * 1401, then 1402 until the placements are in, then 1403, and keeps its state in enrolamiento_
 * between them. Identification and enrolment draw fingers from the same queue, so the order of the
 * commands decides who gets which finger.
 */
#include "tools/fingersim/older_module.h"

namespace vw::sim {

namespace {

// The module's own packets.
constexpr uint16_t kAcuse = 0x3000;
constexpr uint16_t kResultado = 0x2000;
constexpr uint32_t kExito = 0;
constexpr uint32_t kSinCoincidencia = 0xC6200210;
constexpr uint32_t kHuellaNoPresentada = 0xC2021080;
constexpr uint32_t kPersonaNoEncontrada = 0xC4010006;
constexpr uint32_t kHuellaExistente = 0xC4010007;
constexpr uint32_t kReferenciaNoEncontrada = 0xC4010008;
constexpr uint32_t kMemoriaLlena = 0xC4010009;
constexpr uint32_t kComandoInvalido = 0xC6000001;
constexpr uint32_t kEstadoInvalido = 0xC6000010;
constexpr uint32_t kEnrolamientoInactivo = 0xC6000005;
constexpr uint32_t kParametroInvalido = 0xC6000003;
constexpr uint32_t kIdInvalido = 0xC6400401;
constexpr uint32_t kReferenciaInvalida = 0xC6400402;
constexpr uint32_t kDatosPersonaInvalidos = 0xC6400404;
constexpr uint32_t kHuellaInvalida = 0xC6400410;
constexpr uint32_t kFaltanDatos = 0xC68004E0;
// Empties the module only together with kTodosLosDedos; with another reference Borrar looks it up
// as an ordinary id. Enrolar and GuardarPersona refuse ids above 65000, so they never store a
// person under it.
constexpr uint16_t kTodas = 65534;
// One past the last finger, 9. LeerPersona takes every reference from 10 up as all fingers, Borrar
// only 10 itself.
constexpr uint16_t kTodosLosDedos = 10;
// Length of the first block only: a 1103 write replaces it with a block of its own length, 46
// bytes or more.
constexpr size_t kLargoConfiguracion = 64;

// The cast is needed because char may be signed: 0xAA would widen to a negative number and never
// equal 0xAA. The index is not checked, so callers test the size first.
uint8_t B(std::string_view s, size_t i) { return static_cast<uint8_t>(s[i]); }
// Low byte first: 12 14 reads as 0x1412. A word that does not fit reads as 0, which the parsers
// below rely on to refuse a length past the end.
uint16_t W(std::string_view s, size_t i) {
  return i + 2 <= s.size() ? static_cast<uint16_t>(B(s, i) | (B(s, i + 1) << 8)) : 0;
}
std::string PW(uint16_t n) { return {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)}; }
// Low word first, so 0xC6200210 goes out as 10 02 20 C6.
std::string PD(uint32_t n) { return PW(static_cast<uint16_t>(n & 0xFFFF)) + PW(static_cast<uint16_t>(n >> 16)); }

// XORs the even and the odd positions apart, one byte each. The last byte of an odd length goes
// into the second one: 01 02 03 gives 01 and 02^03 = 01.
std::string Suma(std::string_view s) {
  uint8_t a = 0, b = 0;
  size_t i = 0;
  for (; i + 1 < s.size(); i += 2) {
    a ^= B(s, i);
    b ^= B(s, i + 1);
  }
  if (i < s.size()) b ^= B(s, i);
  return {static_cast<char>(a), static_cast<char>(b)};
}

// The header is 14 bytes, with AA at index 13, plus its check word. Data add their bytes and a
// second check word; without data the packet ends at 16 bytes, the same rule LargoPaquete applies.
std::string Paquete(uint16_t opcode, std::string_view datos) {
  std::string p = std::string("\x55\x20\x01\x01", 4) + PW(opcode) + PW(static_cast<uint16_t>(datos.size())) +
                  std::string(5, '\0') + "\xAA";
  p += Suma(p);
  if (!datos.empty()) p += std::string(datos) + Suma(datos);
  return p;
}

// The status travels high byte first, unlike the words PW writes: status 0003 goes out as 00 03.
// Recibir reads the PC's acknowledges in the same order.
std::string Acuse(uint16_t estado) {
  return Paquete(kAcuse, std::string{static_cast<char>(estado >> 8), static_cast<char>(estado & 0xFF)});
}

// What another command would have been answered: a stray reply.
std::string Ajena(uint16_t opcode) {
  // 1105 is the command whose real answer is 2105, so it gets a 2416 instead; with one fixed stray
  // reply, it could not be told from the true one.
  return opcode == 0x1105 ? Paquete(0x2416, PW(0) + PW(0) + PW(0)) : Paquete(0x2105, std::string(12, '\0'));
}

std::string ConfiguracionInicial(std::string_view clave) {
  std::string c(kLargoConfiguracion, '\0');
  c.replace(0, 2, PW(0x007F));
  // Replaces as many bytes as it inserts, so the later offsets do not move. A password of 7
  // characters fills bytes 2 to 8 and leaves 9 to 17 at zero; a longer one is cut at 16.
  c.replace(2, std::min<size_t>(clave.size(), 16), clave.substr(0, 16));
  c.replace(18, 2, PW(256));     // person data size
  c.replace(20, 2, PW(2));       // encoded fingerprints
  c.replace(24, 2, PW(1));       // match security level
  c.replace(38, 4, PD(9600));    // line to the clock
  c.replace(42, 4, PD(115200));  // line to the sensor
  return c;
}

// The block begins with a 4-byte id, of which only the low word is read.
uint16_t IdDe(std::string_view datosPersona) { return W(datosPersona, 0); }

// A person data block is whole: its fields fit in it.
bool DatosValidos(std::string_view d) {
  // The block is a 4-byte id, a field count and up to 10 fields. Each field has a length that
  // counts its closing null, so "ANA" takes 6 bytes: 04 00, the letters and 00.
  if (d.size() < 6 || d.size() % 2 != 0) return false;
  const size_t n = W(d, 4);
  if (n > 10) return false;
  size_t pos = 6;
  for (size_t i = 0; i < n; ++i) {
    const size_t l = W(d, pos);
    // The tests go in this order so that the last byte of the field is read only once it is known
    // to exist. A length word past the end reads as 0 and is refused here too.
    if (l < 1 || pos + 2 + l > d.size() || d[pos + 2 + l - 1] != '\0') return false;
    pos += 2 + l;
  }
  // Fields that end at an odd position must be followed by exactly one padding byte; further bytes
  // make the block invalid.
  return pos + (pos % 2) == d.size();
}

}  // namespace

// The same seed gives the same 300 bytes, so stored templates can be compared between runs.
// Unsigned arithmetic wraps by definition, and bits 16 to 23 are taken because the low bits of
// such a generator repeat quickly.
std::string TemplateAnterior(uint32_t semilla) {
  std::string t(kLargoTemplateAnterior, '\0');
  uint32_t x = semilla * 2654435761u + 12345u;
  for (auto& c : t) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>((x >> 16) & 0xFF);
  }
  return t;
}

std::string DatosPersonaDe(uint16_t id, const std::vector<std::string>& campos) {
  std::string f;
  uint16_t n = 0;
  for (const std::string& c : campos) {
    // Empty fields are skipped and those after the tenth dropped, so the count written below
    // matches what is stored and stays within DatosValidos' limit.
    if (c.empty() || n == 10) continue;
    f += PW(static_cast<uint16_t>(c.size() + 1)) + c + '\0';
    ++n;
  }
  std::string d = PD(id) + PW(n) + f;
  // DatosValidos wants an even length: one field of four letters gives 4 + 2 + 2 + 5 = 13 bytes,
  // padded to 14.
  if (d.size() % 2 == 1) d += '\0';
  return d;
}

std::map<uint16_t, PersonaAnterior> PersonasDePrueba(int n) {
  std::map<uint16_t, PersonaAnterior> p;
  for (int i = 1; i <= n && i <= static_cast<int>(kMaximoPersonasAnterior); ++i) {
    const auto id = static_cast<uint16_t>(i);
    PersonaAnterior& a = p[id];
    a.datos = DatosPersonaDe(id, {"NOMBRE" + std::to_string(i), "APELLIDO" + std::to_string(i)});
    // Odd ids get two fingers and even ids one: person 3 has fingers 6 and 5 from seeds 48 and 49,
    // person 4 only finger 6 from seed 64.
    for (uint16_t k = 0; k < 1 + id % 2; ++k)
      a.huellas[static_cast<uint16_t>(6 - k)] = TemplateAnterior(static_cast<uint32_t>(id) * 16 + k);
  }
  return p;
}

ModuloAnteriorSimulado::ModuloAnteriorSimulado(const ConfiguracionModuloAnterior& c)
    : personas_(c.personas),
      configuracion_(ConfiguracionInicial(c.clave)),
      memoria_(c.memoria),
      colocaciones_(c.colocaciones),
      fallas_(c.fallasIniciales),
      dedos_(c.dedos.begin(), c.dedos.end()) {}

// The data length sits in bytes 6 and 7, hence the 8 needed to tell; only its low 12 bits count.
// Data of 4 bytes make a packet of 22.
size_t ModuloAnteriorSimulado::LargoPaquete(std::string_view p) {
  if (p.size() < 8) return 8;
  const size_t n = W(p, 6) & 0x0FFF;
  return n == 0 ? 16 : 18 + n;
}

void ModuloAnteriorSimulado::Anotar(PaqueteModuloAnterior p) {
  paquetes_.push_back(std::move(p));
  if (paquetes_.size() > kMaximoRegistrosAnterior) paquetes_.pop_front();
}

std::vector<SalidaModulo> ModuloAnteriorSimulado::Recibir(std::string_view p) {
  std::vector<SalidaModulo> salida;
  // Less than a header gets no reply and is not logged; the fixed positions read below depend on
  // this test.
  if (p.size() < 16) return salida;
  const bool cabecera = B(p, 0) == 0x55 && B(p, 1) == 0x20 && B(p, 13) == 0xAA && Suma(p.substr(0, 14)) == p.substr(14, 2);
  const uint16_t opcode = W(p, 4);
  const size_t n = W(p, 6) & 0x0FFF;
  // Data that have not all come in leave the view empty, and datosBien then comes out false
  // because n is not 0.
  const std::string_view datos = n > 0 && p.size() >= 18 + n ? p.substr(16, n) : std::string_view();
  const bool datosBien = n == 0 || (p.size() >= 18 + n && Suma(datos) == p.substr(16 + n, 2));
  // Acknowledges leave before the log and the faults, so they neither spend a counter nor draw a
  // reply. 0xFFFF records one that carried no status.
  if (cabecera && opcode == kAcuse) {
    // The PC's acknowledge of a response.
    acuses_.push_back(datos.size() >= 2 ? static_cast<uint16_t>((B(datos, 0) << 8) | B(datos, 1)) : 0xFFFF);
    if (acuses_.size() > kMaximoRegistrosAnterior) acuses_.pop_front();
    return salida;
  }
  // Logged before any fault applies, so commands left unanswered, refused as busy or received
  // damaged show up in Datos() as well.
  Anotar({opcode, std::string(datos), cabecera, datosBien});
  // Comes before the checks, so damaged packets are left unanswered and counted too. A value of -1
  // is never counted down and lasts until Fallas() changes it.
  if (fallas_.silencio != 0) {
    if (fallas_.silencio > 0) --fallas_.silencio;
    return salida;
  }
  // Must come before the first Acuse, since the acknowledge is withheld too. Damaged packets are
  // kept out so that they do not spend the counter.
  if (cabecera && datosBien && LecturaSilenciada(opcode, datos)) return salida;
  if (!cabecera || !datosBien) {
    salida.push_back({Acuse(0x0001), 0});
    return salida;
  }
  // Returns before Atender, so a busy command changes nothing and uses up no finger.
  if (fallas_.ocupado > 0) {
    --fallas_.ocupado;
    salida.push_back({Acuse(0x0003), 0});
    return salida;
  }
  salida.push_back({Acuse(0x0000), 0});
  // The call spends a count, so it is made once and its result kept. Busy replies have already
  // returned and do not use up this fault.
  const bool listadoFallido = ListadoFallido(opcode, datos);
  const bool datosErroneos = listadoFallido && fallas_.listadoFalla == FallaListado::DatosErroneos;
  // With DatosErroneos the real read is done and its bytes are spoiled further down; the other two
  // kinds answer with a result code without calling Atender.
  const Respuesta r = !listadoFallido || datosErroneos                ? Atender(opcode, datos)
                      : fallas_.listadoFalla == FallaListado::Ausente ? Resultado(kPersonaNoEncontrada)
                                                                      : Resultado(kEstadoInvalido);
  if (fallas_.ajena > 0) {
    --fallas_.ajena;
    salida.push_back({Ajena(opcode), 0});
  }
  std::string respuesta = Paquete(r.opcode, r.datos);
  // Byte 15 is the end of the header check word, and an XOR with a nonzero value always changes
  // it. A response takes only one of the two check word faults: a pending data fault waits for a
  // later response that carries data.
  if (fallas_.cabecera > 0) {
    --fallas_.cabecera;
    respuesta[15] = static_cast<char>(respuesta[15] ^ 0x5A);
  } else if ((fallas_.datos > 0 || datosErroneos) && !r.datos.empty()) {
    if (!datosErroneos) --fallas_.datos;
    respuesta.back() = static_cast<char>(respuesta.back() ^ 0x5A);
  }
  // Applies on top of the faults above: a result packet of 22 bytes goes out as its first 11.
  if (fallas_.cortado > 0) {
    --fallas_.cortado;
    respuesta.resize(respuesta.size() / 2);
  }
  salida.push_back({respuesta, 0});
  // The command was done once; only its response is doubled, with any damage it already has.
  if (fallas_.repetida != 0) {
    if (fallas_.repetida > 0) --fallas_.repetida;
    salida.push_back({respuesta, fallas_.demoraRepetidaMs});
  }
  return salida;
}

bool ModuloAnteriorSimulado::ListadoFallido(uint16_t opcode, std::string_view d) {
  if (fallas_.listadoVeces <= 0 || opcode != 0x1412 || d.size() < 6 || W(d, 4) != 1) return false;
  // Looks up the person just as LeerPersona does for the listing, so the fault falls on the
  // request that would give that person. With persons 1, 2 and 5 and a fault on 5, asking after 2,
  // 3 or 4 triggers it.
  const auto p = personas_.upper_bound(W(d, 0));
  if (p == personas_.end() || p->first != fallas_.listadoPersona) return false;
  --fallas_.listadoVeces;
  return true;
}

bool ModuloAnteriorSimulado::LecturaSilenciada(uint16_t opcode, std::string_view d) {
  // The general silence is tried first, so reads it swallows do not spend the count set for one
  // person.
  if (opcode == 0x1412 && fallas_.silencioLecturas != 0) {
    if (fallas_.silencioLecturas > 0) --fallas_.silencioLecturas;
    return true;
  }
  if (fallas_.silencioPersonaVeces <= 0 || opcode != 0x1412 || d.size() < 6 || W(d, 4) != 0) return false;
  if (W(d, 0) != fallas_.silencioPersona) return false;
  --fallas_.silencioPersonaVeces;
  return true;
}

ModuloAnteriorSimulado::Respuesta ModuloAnteriorSimulado::Resultado(uint32_t codigo) const {
  return {kResultado, PD(codigo)};
}

// Each placement serves one command. An empty queue means that no finger is on the sensor, which
// callers answer with kHuellaNoPresentada.
std::optional<DedoAnterior> ModuloAnteriorSimulado::SiguienteDedo() {
  if (dedos_.empty()) return std::nullopt;
  DedoAnterior d = dedos_.front();
  dedos_.pop_front();
  return d;
}

// Added up afresh from the records at each call, so there is no running total to keep in step. A
// 14-byte block with one 300-byte template counts 2 + 14 + 2 + 306 = 324 bytes.
size_t ModuloAnteriorSimulado::Ocupados() const {
  size_t n = 0;
  for (const auto& [id, p] : personas_) n += Registro(id, p, std::nullopt).size();
  return n;
}

std::string ModuloAnteriorSimulado::Registro(uint16_t, const PersonaAnterior& p, std::optional<uint16_t> dedo) const {
  std::string bio;
  uint16_t f = 0;
  for (const auto& [d, t] : p.huellas) {
    if (dedo && *dedo != d) continue;
    // The length of an entry covers the finger number and the template, hence the 2 added;
    // GuardarPersona takes them off again.
    bio += PW(static_cast<uint16_t>(t.size() + 2)) + PW(d) + t;
    ++f;
  }
  // Without fingers even the count is left out, so the second length is 0, which GuardarPersona
  // reads as a person with no fingers.
  if (f > 0) bio = PW(f) + bio;
  return PW(static_cast<uint16_t>(p.datos.size())) + p.datos + PW(static_cast<uint16_t>(bio.size())) + bio;
}

ModuloAnteriorSimulado::Respuesta ModuloAnteriorSimulado::Atender(uint16_t opcode, std::string_view d) {
  switch (opcode) {
    case 0x1103: {  // write the configuration; a zeroed password keeps the module's
      // 46 is where the last field set at the start ends, 4 bytes at offset 42. The minimum also
      // keeps the password, bytes 2 to 17, within both the new and the stored block.
      if (d.size() < 46) return Resultado(kParametroInvalido);
      std::string nueva(d);
      if (nueva.substr(2, 16).find_first_not_of('\0') == std::string::npos) nueva.replace(2, 16, configuracion_.substr(2, 16));
      configuracion_ = nueva;
      return Resultado(kExito);
    }
    case 0x1104:
      return {0x2104, configuracion_};
    case 0x1105: {
      const size_t ocupados = Ocupados();
      // The starting persons are not measured against the memory, so the free space is held at 0
      // instead of wrapping to a huge number.
      return {0x2105, PD(static_cast<uint32_t>(memoria_ > ocupados ? memoria_ - ocupados : 0)) +
                          PD(static_cast<uint32_t>(ocupados)) + PW(static_cast<uint16_t>(personas_.size())) + PW(0)};
    }
    case 0x1107:
      if (d.size() < 6) return Resultado(kParametroInvalido);
      leds_.push_back({W(d, 0), W(d, 2), W(d, 4)});
      if (leds_.size() > kMaximoRegistrosAnterior) leds_.erase(leds_.begin());
      return Resultado(kExito);
    case 0x1201:
      return Identificar(std::nullopt);
    case 0x1211: {
      if (d.size() < 8) return Resultado(kParametroInvalido);
      const uint16_t id = W(d, 4);
      // An unknown person is answered before Identificar is called, so the placed finger stays in
      // the queue.
      if (!personas_.count(id)) return Resultado(kPersonaNoEncontrada);
      return Identificar(id);
    }
    case 0x1401:
    case 0x1402:
    case 0x1403:
      return Enrolar(opcode, d);
    case 0x1411:
      return GuardarPersona(d);
    case 0x1412:
      return LeerPersona(d);
    case 0x1413:
      return Borrar(d);
    case 0x1414: {
      if (!DatosValidos(d)) return Resultado(kDatosPersonaInvalidos);
      auto p = personas_.find(IdDe(d));
      if (p == personas_.end()) return Resultado(kPersonaNoEncontrada);
      // Only the data block changes; the templates stay.
      p->second.datos = std::string(d);
      return Resultado(kExito);
    }
    case 0x1416: {
      if (d.size() < 6) return Resultado(kParametroInvalido);
      auto p = personas_.find(W(d, 0));
      if (p == personas_.end()) return Resultado(kPersonaNoEncontrada);
      uint16_t dedos = 0;
      // One bit per finger: fingers 5 and 6 give 0x20 | 0x40 = 0x60.
      for (const auto& [f, t] : p->second.huellas) dedos = static_cast<uint16_t>(dedos | (1u << f));
      return {0x2416, PW(p->first) + PW(static_cast<uint16_t>(p->second.datos.size())) + PW(dedos)};
    }
    default:
      return Resultado(kComandoInvalido);
  }
}

ModuloAnteriorSimulado::Respuesta ModuloAnteriorSimulado::Identificar(std::optional<uint16_t> persona) {
  const auto dedo = SiguienteDedo();
  if (!dedo) return Resultado(kHuellaNoPresentada);
  if (dedo->resultado) return Resultado(*dedo->resultado);
  // With a person given, a finger of somebody else does not match even if the module holds it:
  // person 7's finger fails a 1211 for person 8. A forced result has already won over this, and
  // the finger is used up either way.
  if (dedo->persona && (!persona || *persona == *dedo->persona)) {
    const auto p = personas_.find(*dedo->persona);
    if (p != personas_.end() && p->second.huellas.count(dedo->dedo))
      return {0x2201, PW(p->first) + PW(dedo->dedo) + PW(87)};
  }
  return Resultado(kSinCoincidencia);
}

ModuloAnteriorSimulado::Respuesta ModuloAnteriorSimulado::Enrolar(uint16_t opcode, std::string_view d) {
  if (opcode == 0x1401) {
    if (d.size() < 4) return Resultado(kParametroInvalido);
    const uint16_t id = W(d, 0), dedo = W(d, 2);
    // A new start drops the enrolment in course even if the id or finger is then refused; only a
    // packet too short leaves it standing.
    enrolamiento_.reset();
    if (id < 1 || id > 65000) return Resultado(kIdInvalido);
    if (dedo > 9) return Resultado(kReferenciaInvalida);
    const auto p = personas_.find(id);
    if (p != personas_.end() && p->second.huellas.count(dedo)) return Resultado(kHuellaExistente);
    enrolamiento_ = Enrolamiento{id, dedo, 0, false};
    return {0x2402, PW(0)};
  }
  if (!enrolamiento_) return Resultado(kEnrolamientoInactivo);
  if (opcode == 0x1402) {
    if (enrolamiento_->pideDatos) return Resultado(kFaltanDatos);
    const auto dedo = SiguienteDedo();
    // No finger leaves the enrolment open, so 1402 can be sent again, while a forced result ends
    // it.
    if (!dedo) return Resultado(kHuellaNoPresentada);
    if (dedo->resultado) {
      enrolamiento_.reset();
      return Resultado(*dedo->resultado);
    }
    // With 2 placements the first gives 1 < 2 and asks for another, the second gives 2 < 2, false,
    // and asks for the data. Whose finger it was is not compared.
    if (++enrolamiento_->colocados < colocaciones_) return {0x2402, PW(0)};
    enrolamiento_->pideDatos = true;
    return {0x2403, {}};
  }
  // 1403: the person's data end the enrolment.
  if (!enrolamiento_->pideDatos) return Resultado(kEnrolamientoInactivo);
  // Copied before the reset because the enrolment ends here whatever follows: after refused data
  // or a full memory the PC must begin again at 1401.
  const Enrolamiento en = *enrolamiento_;
  enrolamiento_.reset();
  if (!DatosValidos(d) || IdDe(d) != en.persona) return Resultado(kDatosPersonaInvalidos);
  if (Ocupados() + d.size() + kLargoTemplateAnterior + 8 > memoria_) return Resultado(kMemoriaLlena);
  PersonaAnterior& p = personas_[en.persona];
  p.datos = std::string(d);
  // The seed advances with each enrolment stored. A person already there keeps its other fingers
  // and gets the new data block.
  p.huellas[en.dedo] = TemplateAnterior(0x10000u + semilla_++);
  return Resultado(kExito);
}

ModuloAnteriorSimulado::Respuesta ModuloAnteriorSimulado::LeerPersona(std::string_view d) const {
  if (d.size() < 6) return Resultado(kParametroInvalido);
  const uint16_t id = W(d, 0), referencia = W(d, 2), modo = W(d, 4);
  if (modo == 1) {
    // The listing: the person stored after `id`, its data only.
    const auto p = personas_.upper_bound(id);
    if (p == personas_.end()) return Resultado(kPersonaNoEncontrada);
    return {0x2412, PW(static_cast<uint16_t>(p->second.datos.size())) + p->second.datos + PW(0)};
  }
  const auto p = personas_.find(id);
  if (p == personas_.end()) return Resultado(kPersonaNoEncontrada);
  if (referencia < kTodosLosDedos && !p->second.huellas.count(referencia)) return Resultado(kReferenciaNoEncontrada);
  const std::optional<uint16_t> dedo = referencia < kTodosLosDedos ? std::optional<uint16_t>(referencia) : std::nullopt;
  return {0x2412, Registro(id, p->second, dedo)};
}

ModuloAnteriorSimulado::Respuesta ModuloAnteriorSimulado::GuardarPersona(std::string_view r) {
  const size_t n = W(r, 0);
  // The 4 are the two length words around the data block; with this test passed, both can be read.
  if (r.size() < 4 + n) return Resultado(kDatosPersonaInvalidos);
  const std::string_view datos = r.substr(2, n);
  if (!DatosValidos(datos)) return Resultado(kDatosPersonaInvalidos);
  const uint16_t id = IdDe(datos);
  if (id < 1 || id > 65000) return Resultado(kIdInvalido);
  const size_t b = W(r, 2 + n);
  if (r.size() != 4 + n + b) return Resultado(kHuellaInvalida);
  const std::string_view bio = r.substr(4 + n, b);
  // The record is built apart and stored only after every check, so a refusal leaves the person as
  // it was.
  PersonaAnterior nueva;
  nueva.datos = std::string(datos);
  if (!bio.empty()) {
    const size_t f = W(bio, 0);
    size_t pos = 2;
    for (size_t i = 0; i < f; ++i) {
      const size_t l = W(bio, pos);
      const uint16_t dedo = W(bio, pos + 2);
      // A length below 2 would make l - 2 wrap. A count larger than the entries present ends here
      // as well, as the missing length reads as 0. A finger that comes twice keeps the later
      // template.
      if (l < 2 || dedo > 9 || pos + 2 + l > bio.size()) return Resultado(kHuellaInvalida);
      nueva.huellas[dedo] = std::string(bio.substr(pos + 4, l - 2));
      pos += 2 + l;
    }
    if (pos != bio.size()) return Resultado(kHuellaInvalida);
  }
  const auto antes = personas_.find(id);
  // The old record is discounted because it will be replaced: with 900 of 1000 bytes used, 324 of
  // them by this person, the new record may take up to 424.
  const size_t otros = Ocupados() - (antes == personas_.end() ? 0 : Registro(id, antes->second, std::nullopt).size());
  if (otros + Registro(id, nueva, std::nullopt).size() > memoria_) return Resultado(kMemoriaLlena);
  personas_[id] = std::move(nueva);  // a person already there is replaced
  return Resultado(kExito);
}

ModuloAnteriorSimulado::Respuesta ModuloAnteriorSimulado::Borrar(std::string_view d) {
  if (d.size() < 6) return Resultado(kParametroInvalido);
  const uint16_t id = W(d, 0), referencia = W(d, 2);
  if (id == kTodas && referencia == kTodosLosDedos) {
    personas_.clear();
    return Resultado(kExito);
  }
  const auto p = personas_.find(id);
  if (p == personas_.end()) return Resultado(kPersonaNoEncontrada);
  if (referencia == kTodosLosDedos) {
    personas_.erase(p);
    return Resultado(kExito);
  }
  // The person stays on the module even when its last finger goes.
  if (!p->second.huellas.erase(referencia)) return Resultado(kReferenciaNoEncontrada);
  return Resultado(kExito);
}

// Returns copies, so later packets do not alter what was handed out; the fault counters show what
// is still to be spent.
DatosModuloAnterior ModuloAnteriorSimulado::Datos() const {
  DatosModuloAnterior d;
  d.personas = personas_;
  d.configuracion = configuracion_;
  d.leds = leds_;
  d.paquetes.assign(paquetes_.begin(), paquetes_.end());
  d.acuses.assign(acuses_.begin(), acuses_.end());
  d.fallas = fallas_;
  return d;
}

}  // namespace vw::sim
