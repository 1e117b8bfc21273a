#pragma once
// The operator at the keyboard in a thread of his own, as a person is: he
// types on whatever the program is busy with, through the X server, into
// the window that has the keyboard, round after round of keys. And a PC
// kept busy meanwhile.
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/ui/tests/on_x/x_server.h"

namespace vw::prueba {

// The keys of a text, each its own character.
inline std::vector<std::uint32_t> TeclasDe(const std::string& texto) {
  std::vector<std::uint32_t> teclas;
  for (char c : texto) teclas.push_back(static_cast<unsigned char>(c));
  return teclas;
}

class OperadorQueTeclea {
 public:
  // `ronda(n)`: the keys of round n (from 1), each pressed and let go
  // `msPorTecla` ms after the one before; `rondas` of them, or until
  // stopped when 0.
  OperadorQueTeclea(std::string pantalla, int msPorTecla, std::function<std::vector<std::uint32_t>(int)> ronda,
                    int rondas = 0)
      : pantalla_(std::move(pantalla)), ms_(msPorTecla), ronda_(std::move(ronda)), rondas_(rondas) {}
  ~OperadorQueTeclea() { Parar(); }
  OperadorQueTeclea(const OperadorQueTeclea&) = delete;
  OperadorQueTeclea& operator=(const OperadorQueTeclea&) = delete;

  void Empezar() {
    hilo_ = std::thread([this] {
      OtroClienteX teclado(pantalla_);
      for (int n = 1; !parar_ && (rondas_ == 0 || n <= rondas_); ++n) {
        for (std::uint32_t t : ronda_(n)) {
          teclado.Teclear(t);
          teclado.Sincronizar();
          usleep(static_cast<useconds_t>(ms_) * 1000);
        }
        hechas_ = n;
      }
    });
  }
  // Once the round being typed is whole.
  void Parar() {
    parar_ = true;
    if (hilo_.joinable()) hilo_.join();
  }
  int Hechas() const { return hechas_; }

 private:
  std::string pantalla_;
  int ms_;
  std::function<std::vector<std::uint32_t>(int)> ronda_;
  int rondas_;
  std::atomic<bool> parar_{false};
  std::atomic<int> hechas_{0};
  std::thread hilo_;
};

// `n` loops that keep the processors busy while it lives, as other work
// does on a busy PC: the program waits for a processor now and then, and
// the keys come to it in bursts.
class PcOcupada {
 public:
  explicit PcOcupada(int n) {
    for (int i = 0; i < n; ++i)
      hilos_.emplace_back([this] {

        std::uint64_t vueltas = 0;
        while (!parar_.load(std::memory_order_relaxed)) vueltas = vueltas + 1;
        vueltasHechas_ += vueltas;
      });
  }
  ~PcOcupada() {
    parar_ = true;
    for (std::thread& h : hilos_) h.join();
  }
  PcOcupada(const PcOcupada&) = delete;
  PcOcupada& operator=(const PcOcupada&) = delete;

 private:
  std::atomic<bool> parar_{false};
  std::atomic<std::uint64_t> vueltasHechas_{0};  // what the loops did, kept so that they are not left out
  std::vector<std::thread> hilos_;
};

}  // namespace vw::prueba
