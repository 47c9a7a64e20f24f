#!/usr/bin/env bash
unused=1
