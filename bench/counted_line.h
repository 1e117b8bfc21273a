#pragma once
// A line that counts the bytes that crossed it, both ways, and the factory
// that makes the machine's lines counted: the wire floor of a benchmark is
// those bytes at 10 bits each. A benchmark may also watch what crosses (to
// start and stop its clock at given frames).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/lines/line_factory.h"

namespace vw {

// A line that counts the bytes that crossed it, both ways.
struct Contador {
  int64_t bytes = 0;
  // What was written (true) or taken (false), as it crosses.
  std::function<void(std::string_view bytes, bool escritos)> alCruzar;
  // What an emptying drops is counted too; that asks the system once more,
  // which a benchmark that counts the program's calls to it does not want.
  bool contarVaciados = true;
};

class LineaContada : public Linea {
 public:
  LineaContada(std::unique_ptr<Linea> l, Contador& c) : l_(std::move(l)), c_(c) {}
  EstadoLinea Estado() override { return l_->Estado(); }
  void Cerrar() override { l_->Cerrar(); }
  bool Escribir(std::string_view b) override {
    c_.bytes += static_cast<int64_t>(b.size());
    if (c_.alCruzar) c_.alCruzar(b, true);
    return l_->Escribir(b);
  }
  std::size_t BytesEsperando() override { return l_->BytesEsperando(); }
  std::size_t BytesYaRecibidos() override { return l_->BytesYaRecibidos(); }
  bool EsperaPorCuenta() const override { return l_->EsperaPorCuenta(); }
  bool EsperarRecibir(std::size_t minimo, int ms) override { return l_->EsperarRecibir(minimo, ms); }
  std::string Leer(std::size_t n) override {
    std::string r = l_->Leer(n);
    c_.bytes += static_cast<int64_t>(r.size());
    if (c_.alCruzar) c_.alCruzar(r, false);
    return r;
  }
  std::string Mirar(std::size_t n) override { return l_->Mirar(n); }
  void Vaciar() override {
    if (c_.contarVaciados) c_.bytes += static_cast<int64_t>(l_->BytesEsperando());
    l_->Vaciar();
  }
  bool FijarDtr(bool a) override { return l_->FijarDtr(a); }
  int DescriptorParaEsperar(std::size_t minimo) override { return l_->DescriptorParaEsperar(minimo); }
  ErrorLinea UltimoError() const override { return l_->UltimoError(); }

 private:
  std::unique_ptr<Linea> l_;
  Contador& c_;
};

class FabricaContada : public FabricaLineas {
 public:
  explicit FabricaContada(Contador& c) : c_(c) {}
  FabricaLineasSistema sistema;
  std::unique_ptr<Linea> AbrirSerie(int p, int v, ErrorLinea& e) override {
    return Envolver(sistema.AbrirSerie(p, v, e));
  }
  std::unique_ptr<Linea> ConectarTcp(const std::string& h, int p, ErrorLinea& e) override {
    return Envolver(sistema.ConectarTcp(h, p, e));
  }
  std::unique_ptr<Linea> AbrirUdp(const std::string& h, int p, AvisoDescarte a, ErrorLinea& e) override {
    return Envolver(sistema.AbrirUdp(h, p, std::move(a), e));
  }

 private:
  std::unique_ptr<Linea> Envolver(std::unique_ptr<Linea> l) {
    if (!l) return l;
    return std::make_unique<LineaContada>(std::move(l), c_);
  }
  Contador& c_;
};

}  // namespace vw
