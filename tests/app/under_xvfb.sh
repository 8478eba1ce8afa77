#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on the X11 platform under an Xvfb of its own, which goes when
# the command ends.
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
start_xvfb
"$@"
